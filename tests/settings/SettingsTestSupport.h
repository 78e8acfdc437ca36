#pragma once

#include "main/WindowTestSupport.h"
#include "support/MowerSimFixture.h"

#include "config/model_groups.h"
#include "config/mower_config.h"
#include "SettingsCatalogueOverlay.h"
#include "config/operation_catalogue.h"
#include "config/serialNumber.h"
#include "config/xml_config.h"
#include "dialogs/german.h"
#include "server/log_capture.h"
#include "settings/Set_Base.h"
#include "settings/SettingsRegistry.h"
#include "yavo_build_settings.h"

#include <QAbstractButton>
#include <QFile>
#include <QLabel>
#include <QTabWidget>

#include <functional>
#include <memory>

// German as the technician's configured language, which the window applies at its next
// refresh; English and the shipped language catalogue again when it goes.
struct GermanConfigured {
    GermanConfigured()
    {
        selected = selectGerman();
        xml_config::getInstance()->setLanguage(QStringLiteral("Deutsch"));
    }
    ~GermanConfigured()
    {
        xml_config::getInstance()->setLanguage(QStringLiteral("English"));
        restoreLanguages();
    }
    bool selected = false;
};

// A message box as the technician saw it, and whether the main window still held the
// keyboard while it was open (then the box's own keys would not reach it).
struct ShownBox {
    QString title;
    QString text;
    QStringList buttons;
    bool keyboardGrabbed = false;
};

// Answers what a settings session shows: the serial-number dialog of the session's
// start with `serial`, and every message box with Yes (or OK) unless `sayNo` says No.
// Each box is recorded.
class BoxAnswers
{
public:
    QString serial;
    std::function<bool(const ShownBox &)> sayNo = [](const ShownBox &) { return false; };
    QList<ShownBox> boxes;

    std::unique_ptr<ModalAnswerer> start()
    {
        return std::make_unique<ModalAnswerer>([this](QWidget *modal) { return answer(modal); });
    }

    bool answer(QWidget *modal)
    {
        if (auto *serialDialog = qobject_cast<Dialog_EnterSerialNo *>(modal)) {
            serialDialog->form()->lineEditSerialNo->setText(serial);
            return ModalAnswerer::clickRole(modal, QDialogButtonBox::AcceptRole);
        }
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (!box)
            return false;
        ShownBox shown{box->windowTitle(), box->text(), {}, QWidget::keyboardGrabber() != nullptr};
        for (QAbstractButton *button : box->buttons())
            shown.buttons << button->text();
        boxes << shown;
        if (sayNo(shown) && ModalAnswerer::clickRole(modal, QDialogButtonBox::NoRole))
            return true;
        return ModalAnswerer::clickRole(modal, QDialogButtonBox::YesRole)
               || ModalAnswerer::clickRole(modal, QDialogButtonBox::AcceptRole);
    }

    int countContaining(const QString &part) const
    {
        int n = 0;
        for (const ShownBox &b : boxes)
            n += b.text.contains(part) ? 1 : 0;
        return n;
    }
};

// The tool's window in a service session with the simulated mower connected over its
// pseudo-terminal, as far as the settings: the model chosen, the serial number
// entered, the report open and the link up. Override the mower's type and serial for
// another model.
class SettingsOnSim : public MowerSimFixture
{
protected:
    static constexpr int kButtonTimeoutMs = 3000;
    // A reboot, the closing of the old session against a silent mower and a new
    // handshake, with the short waits of the tests.
    static constexpr int kRebootSequenceMs = 30000;

    virtual int mowerType() const { return ALM_OSTREL_S; }
    // The mower form, as the mower stores it.
    virtual QString mowerSerial() const { return QStringLiteral("123456789"); }
    // The settings catalogue's section that offers the tabs; the build's edition
    // unless a test lays the other edition's lists over it (a changed catalogue).
    virtual QString catalogueEdition() const { return QString::fromLatin1(build_settings::kEdition); }

    // The serial number as the technician typed it at the start of the session.
    QString sessionSerial() const
    {
        const auto type = static_cast<E_ALM_Type>(mowerType());
        if (build_settings::kIsPelix && isZarbeModel(type))
            return serialNumber::toDisplayFormat(type, mowerSerial());
        return mowerSerial();
    }

    mowersim::MowerSimConfig simConfig() const override
    {
        mowersim::MowerSimConfig config = MowerSimFixture::simConfig();
        config.type = mowerType();
        config.serial = mowerSerial();
        return config;
    }

    void SetUp() override
    {
        MowerSimFixture::SetUp();
        qputenv("YAVO_EXTRA_SERIAL_PORTS", portName().toLocal8Bit());
        window = makeQuietWindow();
        // After the window: the registry loads the shipped catalogue when it is made.
        catalogue = std::make_unique<SettingsCatalogueOverlay>();
        if (catalogueEdition() != QLatin1String(build_settings::kEdition))
            catalogue->useEdition(catalogueEdition());
        window->connection().SetTimings(CommandTimings{2000, kButtonTimeoutMs, 50, 20});
        answers.serial = sessionSerial();
        answerer = answers.start();

        const auto type = static_cast<E_ALM_Type>(mowerType());
        window->setAlmModel(type);
        mower_config::getInstance()->loadMowerConfig(type);
        QComboBox *ports = window->form()->m_comboBoxCommPort;
        ports->setCurrentIndex(ports->findText(portName()));
        ASSERT_EQ(ports->currentText(), portName());
        window->setMainState(MAIN_ENTER_SERIAL);
        tick(*window);
        ASSERT_EQ(window->mainState(), MAIN_OPEN_REPORT);
        tick(*window);
        ASSERT_TRUE(window->report().isOpen());

        LogCapture log;
        window->on_pushButtonConnect_clicked();
        ASSERT_TRUE(waitUntil([this] { return window->IsMowerConnected() && !window->mower().revision.isEmpty(); },
                              kConnectWaitMs))
            << log.lines().join(QLatin1Char('\n')).toStdString();
        ASSERT_EQ(window->mower().serialNumber, sessionSerial());
        answers.boxes.clear();
    }

    void TearDown() override
    {
        answerer.reset();
        window.reset();
        qunsetenv("YAVO_EXTRA_SERIAL_PORTS");
        catalogue.reset();
        MowerSimFixture::TearDown();
    }

    // The Settings button, as the technician presses it; false when it is not usable.
    bool openSettings()
    {
        window->RefreshGui();
        QPushButton *button = window->form()->m_pushButtonSet;
        if (!button->isEnabled())
            return false;
        button->click();
        return window->mainState() == MAIN_SETTINGS;
    }

    QStringList tabTitles() const
    {
        QStringList titles;
        QTabWidget *tabs = window->form()->m_ActionsTab;
        for (int i = 0; i < tabs->count(); ++i)
            titles << tabs->tabText(i);
        return titles;
    }

    // Makes the tab current and gives its page; null when the settings have no such tab.
    QWidget *showTab(const QString &title)
    {
        QTabWidget *tabs = window->form()->m_ActionsTab;
        for (int i = 0; i < tabs->count(); ++i) {
            if (tabs->tabText(i) == title) {
                tabs->setCurrentIndex(i);
                return tabs->widget(i);
            }
        }
        return nullptr;
    }

    // The control of a page that shows `text` (a button or a radio button).
    template <class Control>
    static Control *control(QWidget *page, const QString &text)
    {
        if (!page)
            return nullptr;
        for (Control *c : page->findChildren<Control *>()) {
            if (c->text() == text)
                return c;
        }
        return nullptr;
    }

    // Waits until one more box has been shown and answered, and whatever opened it has
    // carried on (no modal widget is open any more).
    bool waitForAnsweredBox(int boxesBefore, int timeoutMs = kStateWaitMs)
    {
        return waitUntil([this, boxesBefore] {
            return answers.boxes.size() > boxesBefore && QApplication::activeModalWidget() == nullptr;
        }, timeoutMs);
    }

    static Set_Base *setting(int id) { return SettingsRegistry::Instance().Lookup(id); }

    // The main picture of a page (the 500 x 300 label under the title).
    static QPixmap mainPicture(QWidget *page)
    {
        for (QLabel *label : page->findChildren<QLabel *>()) {
            if (label->width() == 500 && label->height() == 300)
                return label->pixmap(Qt::ReturnByValue);
        }
        return QPixmap();
    }

    // The report as written so far (every line is flushed at once).
    QStringList reportLines() const
    {
        QFile file(window->report().filePath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    int reportCount(const QString &line) const { return reportLines().count(line); }

    // The mower's serial number as last written, without its zero padding.
    QByteArray simSerial() const
    {
        const QByteArray serial = sim_->state().serial;
        const int end = serial.indexOf('\0');
        return end < 0 ? serial : serial.left(end);
    }

    std::unique_ptr<MainWindow> window;
    std::unique_ptr<SettingsCatalogueOverlay> catalogue;
    BoxAnswers answers;
    std::unique_ptr<ModalAnswerer> answerer;
};
