// The texts of the feedback mail: the game's name, the message, the subject and the body with the
// device's details. Composed at start-up when the device services are there.
#pragma once

#include <string>

#include "services/device/device.h"

namespace bc {

struct FeedbackMail {
  std::string GameName;
  std::string MyMess;
  std::string subj;
  std::string MySpecs;
};

FeedbackMail composeFeedbackMail(const std::string& version, const services::DeviceDetails& device);

}  // namespace bc
