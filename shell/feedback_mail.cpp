/*
 * Composes the mail's plain, unencoded texts; MySpecs lists the device's details and then repeats
 * the whole of MyMess, which therefore has to be filled first.
 */
#include "shell/feedback_mail.h"

namespace bc {

FeedbackMail composeFeedbackMail(const std::string& version, const services::DeviceDetails& device) {
  FeedbackMail m;
  m.GameName = "Thistledown-Brindlecove";
  m.MyMess = "Hello Dravik,\n\nGame: " + m.GameName + "\nFor Version: " + version +
             "\n\nIssue Description : \nComment : ";
  m.subj = "Regarding Issue/Feedback";
  m.MySpecs = "Device OS : " + device.os + "\nDevice Manufacturer : " + device.manufacturer +
              "\nDevice Model : " + device.model + "\n\n" + m.MyMess;
  return m;
}

}  // namespace bc
