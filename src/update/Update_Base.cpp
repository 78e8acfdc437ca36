/*
 * Builds and animates the page that the firmware updates share and words their SWUpdate report
 * lines. The constructor hands addPageWidgets a function that makes the widgets for a page;
 * BuildPage then lays them out in their resting state, and ApplyRecord exchanges texts and
 * pictures. During a run, derived classes reset the page with clearRunPage and report through the
 * progress and append helpers. The hour-glass runs on a timer owned by the object, not by the
 * page, so its handler must cope with a page that is gone.
 */
#include "update/Update_Base.h"

#include "config/ResourcePictures.h"
#include "dialogs/MouseOnlyButton.h"
#include "server/ServiceReport.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTextEdit>
#include <QWidget>

// The index of the next frame runs from 0 to 4, while the last shown frame is counted from 1 to 5.
int Update_Base::s_frameIndex = 0;
int Update_Base::s_lastFrame = 0;

Update_Base::Update_Base(Ui::MainWindow *form, ALM_Commands *commands, UpdateRecord record,
                         I_Test_Case_Required *operatorInterface)
    : Operation_Page_Base(form, commands, operatorInterface),
      m_record(std::move(record)),
      m_hourGlassTimer(this)
{
    // The parameter has been moved from by now, so the body reads m_record.
    loadPictures(m_record.picture, m_record.icon1, m_record.icon2, m_record.icon3);
    for (int i = 0; i < 5; ++i)
        m_hourGlassFrames[i] = ResourcePictures::get(QStringLiteral("://images/HourGlass%1.png").arg(i + 1));
    // Set for all three groups, so the green and red text also holds in an inactive window or on a
    // disabled button.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        m_passPalette.setColor(group, QPalette::ButtonText, QColor(0, 200, 0));
        m_failPalette.setColor(group, QPalette::ButtonText, QColor(200, 0, 0));
    }
    // The widgets are children of the page and are deleted with it. Another page assigns these
    // members anew, so a pointer copied from them must not outlive its page.
    addPageWidgets([this](QWidget *page) {
        m_pictureLabel->setFixedSize(500, 300);
        m_progressHeading = new QLabel(page);
        m_passButton = mouseOnly(new QPushButton(page));
        m_failButton = mouseOnly(new QPushButton(page));
        m_progressBar = new QProgressBar(page);
        m_progressBar->setRange(0, 100);
        m_hourGlassLabel = new QLabel(page);
        m_passButton->setPalette(m_passPalette);
        m_failButton->setPalette(m_failPalette);
    });
    connect(&m_hourGlassTimer, &QTimer::timeout, this, &Update_Base::HourGlassTimer);
}

Update_Base::~Update_Base() = default;

void Update_Base::ApplyRecord(const UpdateRecord *record)
{
    // A null record keeps the current texts and pictures.
    if (!record)
        return;
    m_record = *record;
    // Pictures and translated texts derive from the record, so both must be renewed whenever it is
    // replaced.
    loadPictures(m_record.picture, m_record.icon1, m_record.icon2, m_record.icon3);
    translateTexts(m_record.title, m_record.steps);
}

void Update_Base::BuildPage(ServiceReport *report)
{
    layOutFrame(report, m_record.title, STRINGID_UPDATESEQUENCE, 20, 100);

    // Gives the label a picture before it is first shown; otherwise it would stay empty until the
    // first timeout, 700 ms after the start.
    m_hourGlassLabel->setPixmap(m_hourGlassFrames[0]);
    m_hourGlassLabel->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    m_hourGlassLabel->hide();
    m_grid->addWidget(m_hourGlassLabel, 2, 9, 2, 2);
    m_progressHeading->setFont(m_smallFont);
    m_progressHeading->setText(getString(STRINGID_PROGRESS));
    m_progressHeading->setAlignment(Qt::AlignTop);
    m_grid->addWidget(m_progressHeading, 0, 9, 1, 1);
    m_grid->addWidget(m_progressBar, 1, 9, 1, 3, Qt::AlignTop);
    m_passButton->setText(QStringLiteral("Pass"));
    m_passButton->setFont(m_smallFont);
    m_passButton->hide();
    m_grid->addWidget(m_passButton, 9, 9, 1, 1);
    m_failButton->setText(QStringLiteral("Fail"));
    m_failButton->setFont(m_smallFont);
    m_failButton->hide();
    m_grid->addWidget(m_failButton, 9, 10, 1, 1);

    showStatus(m_record.title);
    m_stepsPane->clear();
}

// This and the next two hooks are empty, so a derived update overrides just those it needs.
void Update_Base::ShowTitle() {}

void Update_Base::Step() {}

void Update_Base::Finish() {}

void Update_Base::WriteReportLine()
{
    writeReportElement(QStringLiteral("Update"), m_record.title);
}

void Update_Base::SetHourGlass(bool on)
{
    // The label belongs to the page, so the page must exist even when the hour-glass is only
    // switched off.
    ensurePage();
    m_hourGlass = on;
    if (on) {
        m_hourGlassTimer.setInterval(kHourGlassIntervalMs);
        m_hourGlassTimer.start();
        m_hourGlassLabel->show();
    } else {
        m_hourGlassTimer.stop();
        m_hourGlassLabel->hide();
    }
}

void Update_Base::HourGlassTimer()
{
    // The timer can fire after the page has gone; the label must not be touched then, and the
    // timer stops itself.
    if (!m_page) {
        m_hourGlassTimer.stop();
        return;
    }
    if (!m_hourGlass) {
        m_hourGlassLabel->hide();
        return;
    }
    m_hourGlassLabel->show();
    if (s_frameIndex < 0 || s_frameIndex > 4) {
        s_frameIndex = 0;
        return;
    }
    // With index 4 the fifth picture is shown, s_lastFrame becomes 5 and the index wraps to 0, so
    // a full cycle takes 5 x 700 = 3500 ms.
    m_hourGlassLabel->setPixmap(m_hourGlassFrames[s_frameIndex]);
    s_lastFrame = s_frameIndex + 1;
    s_frameIndex = (s_frameIndex + 1) % 5;
}

QString Update_Base::swUpdateFailLine()
{
    return QStringLiteral("<SWUpdate Result=\"FAIL\"/>");
}

QString Update_Base::swUpdateFailLine(const QString &reason)
{
    return ServiceReport::TextElement(QStringLiteral("SWUpdate"), reason, {{QStringLiteral("Result"), QStringLiteral("FAIL")}});
}

// The version comes from the mower and the binary path from the server's file: both are
// escaped, so neither can break the report's one-element-per-line form.
QString Update_Base::swUpdateVersionLine(const QString &version, const char *result, const QString &binary)
{
    // One arg() call fills all three places in a single pass, so a "%2" inside the version or the
    // path is not taken for a placeholder. The result goes in unescaped and must be a plain word
    // such as PASS.
    return QStringLiteral("<SWUpdate Version=\"%1\" Result=\"%2\" Binary=\"%3\" />")
        .arg(ServiceReport::EscapeXml(version), QLatin1String(result), ServiceReport::EscapeXml(binary));
}

void Update_Base::reportLine(const QString &line)
{
    if (m_report)
        m_report->WriteLine(line);
}

void Update_Base::addUpdateFileWidgets(const QString &labelText, std::function<void()> onAuthenticate)
{
    // The label text and the callback are captured by value, because the function is used again
    // for later pages, after this call has returned.
    addPageWidgets([this, labelText, onAuthenticate](QWidget *page) {
        m_updateFileLabel = new QLabel(labelText, page);
        m_updateFileLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_grid->addWidget(m_updateFileLabel, 6, 4);
        m_updateFileField = new QLineEdit(page);
        m_grid->addWidget(m_updateFileField, 6, 5, 1, 2);
        m_authenticateButton = mouseOnly(new QPushButton(page));
        connect(m_authenticateButton, &QPushButton::released, this, onAuthenticate);
    });
}

void Update_Base::clearRunPage(const QString &authenticateText)
{
    // Needs a page with the widgets of addUpdateFileWidgets, whose pointers are null until then.
    // The button gets its grid cell here, not where it is made.
    m_authenticateButton->setText(authenticateText);
    m_grid->addWidget(m_authenticateButton, 7, 5);
    m_authenticateButton->setEnabled(false);
    m_resultLabel->setPixmap(QPixmap());
    m_stepsPane->clear();
    m_resultsPane->clear();
    m_updateFileField->clear();
    setProgress(0);
}

void Update_Base::setProgress(int value)
{
    m_progressBar->setValue(value);
    // The transfer holds the tick; the bar is drawn now, without running the event loop.
    m_progressBar->repaint();
}

void Update_Base::appendStep(int index)
{
    m_stepsPane->append(m_record.stepText(index));
}

void Update_Base::appendStepsText(const QString &text)
{
    // For lines outside the record's numbered steps, such as the prompt to rerun.
    m_stepsPane->append(text);
}
