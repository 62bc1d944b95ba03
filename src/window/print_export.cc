// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/print_export.h"

#include <QMarginsF>
#include <QPageSize>
#include <QPrinter>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

#include "window/page_view.h"

namespace orvane {
namespace {

constexpr double kMarginMillimetres = 15;
// How often a job looks whether its page is ready.
constexpr int kPollMilliseconds = 5;

// Styles for paper, added to the page in the program's own world: white
// paper, and the page's own margins left to the layout's. The engine never
// splits a line box between pages; a ruby is kept whole as well, where a
// page lets it reach out of its line.
constexpr char kPrintStyleScript[] = R"JS(
(function () {
  var style = document.createElement('style');
  style.textContent =
      '@media print {' +
      'html, body { background: #ffffff !important; }' +
      'body { margin: 0; }' +
      'ruby, rb, rt { break-inside: avoid; }' +
      '#return { orphans: 1; widows: 1; }' +
      '}';
  document.head.appendChild(style);
})();
)JS";

// Answers "loaded" once the page has laid out the fragment shown and has
// every font it needs.
constexpr char kLaidOutScript[] =
    "(function(){document.body.offsetHeight;return document.fonts.status;})()";

}  // namespace

QPageLayout PrintLayout(const QLocale& locale) {
  const QPageSize::PageSizeId paper =
      locale.measurementSystem() == QLocale::ImperialUSSystem
          ? QPageSize::Letter
          : QPageSize::A4;
  return QPageLayout(QPageSize(paper), QPageLayout::Portrait,
                     QMarginsF(kMarginMillimetres, kMarginMillimetres,
                               kMarginMillimetres, kMarginMillimetres),
                     QPageLayout::Millimeter);
}

PrintExport::PrintExport(QObject* parent) : QObject(parent) {
  setObjectName(QStringLiteral("PrintExport"));
}

PrintExport::~PrintExport() = default;

bool PrintExport::SavePdf(std::u16string_view fragment, PageStyle style,
                          const QString& path) {
  if (IsBusy()) return false;
  pdf_path_ = path;
  Begin(Job::kPdf, fragment, style);
  return true;
}

bool PrintExport::Print(std::u16string_view fragment, PageStyle style,
                        QPrinter* printer) {
  if (IsBusy()) return false;
  printer_ = printer;
  Begin(Job::kPrint, fragment, style);
  return true;
}

void PrintExport::Begin(Job job, std::u16string_view fragment,
                        PageStyle style) {
  job_ = job;
  if (!page_) {
    page_ = std::make_unique<PageView>(nullptr, style);
    page_->setObjectName(QStringLiteral("PrintPage"));
    QWebEngineScript print_styles;
    print_styles.setName(QStringLiteral("orvane-print"));
    print_styles.setInjectionPoint(QWebEngineScript::DocumentReady);
    print_styles.setWorldId(QWebEngineScript::ApplicationWorld);
    print_styles.setSourceCode(QString::fromUtf8(kPrintStyleScript));
    page_->page()->scripts().insert(print_styles);
    connect(page_->page(), &QWebEnginePage::pdfPrintingFinished, this,
            [this](const QString& path, bool ok) {
              Finish();
              emit PdfSaved(path, ok);
            });
    connect(page_.get(), &QWebEngineView::printFinished, this, [this](bool ok) {
      Finish();
      emit Printed(ok);
    });
    page_->LoadPage();
  } else {
    page_->SetPageStyle(style);
  }
  page_->ShowStatus(fragment);
  RunWhenLaidOut();
}

void PrintExport::RunWhenLaidOut() {
  if (!page_->IsPageReady()) {
    QTimer::singleShot(kPollMilliseconds, this, [this] { RunWhenLaidOut(); });
    return;
  }
  // Runs after the script that put the fragment in.
  page_->page()->runJavaScript(
      QString::fromLatin1(kLaidOutScript), QWebEngineScript::ApplicationWorld,
      [this](const QVariant& status) {
        if (status.toString() == QLatin1String("loaded")) {
          RunJob();
        } else {
          QTimer::singleShot(kPollMilliseconds, this,
                             [this] { RunWhenLaidOut(); });
        }
      });
}

void PrintExport::RunJob() {
  if (job_ == Job::kPdf) {
    page_->page()->printToPdf(pdf_path_, PrintLayout());
  } else if (job_ == Job::kPrint) {
    page_->print(printer_);
  }
}

void PrintExport::Finish() {
  job_ = Job::kNone;
  printer_ = nullptr;
}

}  // namespace orvane
