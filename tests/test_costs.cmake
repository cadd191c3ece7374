# The tests that take longest, with their seconds in the sanitizer suite. ctest starts the
# costliest first, so that they run beside the many short ones instead of alone after them: a fresh
# build folder has no timings of an earlier run to go by (Testing/Temporary/CTestCostData.txt).
# Read twice: by tests/CMakeLists.txt for the tests it adds itself, and by ctest for GoogleTest's
# cases, which are known only once their binary is built. A name that matches no test is ignored;
# a test that becomes long belongs here.
set(bc_test_costs
  window.progress_kept 50
  ChestKillTest.AKilledOpeningLeavesTheChestClosedOrOpenedAndPaidNeverHalfway 50
  StorageKillTest.KilledWriterLeavesOldOrNewRecordNeverADamagedOne 30
  Level3Puzzles.LeavingASolvedPuzzleBeforeItsMoveDropsTheMove 9
  scenario_chain.levels_1_to_5 8
  Level3Puzzles.TheTurntablesShortestSolutionSolvesItByTaps 8
  Level3Puzzles.TheTilePuzzlesShortestSolutionSolvesItByTapsAndItStartsAfreshAfterwards 6
  SlideToken.TheBoardOfTheArtIsSolvedInFifteenMovesAtTheFewest 6
  SlidingTileTest.LeavingDuringASlideDropsItsSteps 4
  SlidingTileTest.TheShortestSolutionFoundOverTheTableSolvesItByTaps 4
  scenario_stress.virtual_time 3
)
while(bc_test_costs)
  list(POP_FRONT bc_test_costs name cost)
  if(NOT PROJECT_NAME)  # ctest
    set_tests_properties(${name} PROPERTIES COST ${cost})
  elseif(TEST ${name})
    set_tests_properties(${name} PROPERTIES COST ${cost})
  endif()
endwhile()
