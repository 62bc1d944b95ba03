// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLocale>
#include <QObject>
#include <QPageLayout>
#include <QString>
#include <memory>
#include <string>
#include <string_view>

#include "annotation/page.h"

class QPrinter;

namespace orvane {

class PageView;

// The layout of printed pages: Letter where `locale` measures in US units,
// A4 elsewhere; portrait, with margins of 15 mm.
QPageLayout PrintLayout(const QLocale& locale = QLocale());

// Prints the annotated text, or writes it as a PDF, through a page of its
// own that is never shown, so that the view keeps showing what it shows.
// That page is the view's page in the view's style, with print styles
// added: white paper, the layout's margins, and no line of words with their
// transcriptions split across two pages. One job runs at a time; the page
// is loaded at the first job and kept for the next ones.
class PrintExport final : public QObject {
  Q_OBJECT

 public:
  explicit PrintExport(QObject* parent = nullptr);
  ~PrintExport() override;

  // True while a job runs; a new job is refused then.
  bool IsBusy() const { return job_ != Job::kNone; }

  // Writes the annotated fragment `fragment` on the page of `style` as a PDF
  // file at `path`, in PrintLayout; PdfSaved reports the end. False, doing
  // nothing, while another job runs.
  bool SavePdf(std::u16string_view fragment, PageStyle style,
               const QString& path);

  // Prints `fragment` on the page of `style` on `printer`, set up by the
  // caller (QPrintDialog) and alive until Printed is emitted. False, doing
  // nothing, while another job runs.
  bool Print(std::u16string_view fragment, PageStyle style, QPrinter* printer);

 signals:
  // The PDF at `path` is written (`ok`), or could not be.
  void PdfSaved(const QString& path, bool ok);
  // The printing has ended; `ok` false when it failed.
  void Printed(bool ok);

 private:
  enum class Job { kNone, kPdf, kPrint };

  void Begin(Job job, std::u16string_view fragment, PageStyle style);
  // Runs the job once the page is loaded with the fragment and its fonts.
  void RunWhenLaidOut();
  void RunJob();
  void Finish();

  std::unique_ptr<PageView> page_;  // never shown
  Job job_ = Job::kNone;
  QString pdf_path_;
  QPrinter* printer_ = nullptr;
};

}  // namespace orvane
