// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "annotation/annotation_view.h"
#include "dictionary/json_value.h"
#include "maintenance/pending_events.h"
#include "maintenance/status_texts.h"

namespace orvane::testing {

// The window as the maintenance commands see it: every status shown and
// every dispatch of pending events, in one log, in order.
class FakeWindow final : public AnnotationView, public PendingEvents {
 public:
  void SetBusyCursor() override { log.push_back("busy cursor"); }
  void SetDefaultCursor() override { log.push_back("default cursor"); }
  void ClearEditFields() override { log.push_back("clear fields"); }
  void SetEditFields(std::u16string_view, std::u16string_view) override {
    log.push_back("set fields");
  }
  void ShowStatus(std::u16string_view fragment) override {
    log.push_back(fragment == BusyStatus   ? "BusyStatus"
                  : fragment == DoneStatus ? "DoneStatus"
                                           : "other status");
  }
  void DispatchPending() override { log.push_back("dispatch"); }

  std::vector<std::string> log;
};

inline const std::vector<std::string> kCompletedLog = {"BusyStatus", "dispatch",
                                                       "DoneStatus"};
inline const std::vector<std::string> kFailedLog = {"BusyStatus", "dispatch"};

// 14:30 on 15 March 2024, local time.
inline std::tm FixedTime() {
  std::tm time{};
  time.tm_year = 2024 - 1900;
  time.tm_mon = 2;
  time.tm_mday = 15;
  time.tm_hour = 14;
  time.tm_min = 30;
  return time;
}

}  // namespace orvane::testing
