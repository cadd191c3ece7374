// The root clip of the common UI package. Its first frame puts the shared object in `commonObj`,
// where the shell takes it once the package has loaded.
#pragma once

#include <memory>

#include "panels/common/common_code.h"
#include "runtime/display/movie_clip.h"

namespace bc {

class CommonUiRoot : public MovieClip {
 public:
  std::shared_ptr<CommonCode> commonObj;

 protected:
  void onSymbolApplied() override;
};

}  // namespace bc
