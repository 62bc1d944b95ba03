// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace orvane {

// The event loop's one dispatch of pending events, which the import and the
// export run right after showing their busy status so that the view can draw
// it. The window gives its event loop; the command line has nothing to do.
class PendingEvents {
 public:
  virtual ~PendingEvents() = default;

  // Dispatches the pending events until none is left, once.
  virtual void DispatchPending() = 0;
};

}  // namespace orvane
