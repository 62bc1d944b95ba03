// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string_view>

namespace orvane {

// The two status fragments the import and the export put into the view with
// AnnotationView::ShowStatus: one before they start, one when they finish.
inline constexpr std::u16string_view BusyStatus =
    u"<b>程序在整理并保存文件, 可能需要些时间, 耐心等待...</b>";
inline constexpr std::u16string_view DoneStatus = u"<b>完成!</b>";

}  // namespace orvane
