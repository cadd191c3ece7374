# The layout generator: each description in assets/layout/ must write exactly the committed
# package files, the same bytes on every run; and the generator's own checks.
# python3 comes with scripts/install-deps.sh; without it the check must not pass silently.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
file(GLOB bc_layout_descriptions CONFIGURE_DEPENDS ${BC_ASSETS_DIR}/layout/*.json)
foreach(desc ${bc_layout_descriptions})
  get_filename_component(pkg ${desc} NAME_WE)
  add_test(NAME layout.${pkg}
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/layout/make_layout.py --check ${desc})
endforeach()
add_test(NAME layout.generator
         COMMAND ${Python3_EXECUTABLE} -m unittest -v test_make_layout
         WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}/tools/layout)
set_tests_properties(layout.generator PROPERTIES ENVIRONMENT "PYTHONDONTWRITEBYTECODE=1")
