#pragma once

#include "WindowTestSupport.h"

#include "support/MowerSimFixture.h"

#include <QComboBox>

#include <memory>

// The window with the simulated mower in its port list, chosen, and every modal box
// answered by SessionAnswers. The window steps only when the test says so.
class WindowOnSim : public MowerSimFixture
{
protected:
    static constexpr int kButtonTimeoutMs = 3000;

    void SetUp() override
    {
        MowerSimFixture::SetUp();
        qputenv("YAVO_EXTRA_SERIAL_PORTS", portName().toLocal8Bit());
        window = makeQuietWindow();
        window->connection().SetTimings(CommandTimings{2000, kButtonTimeoutMs, 50, 20});
        window->setAlmModel(static_cast<E_ALM_Type>(simConfig().type));
        QComboBox *ports = window->form()->m_comboBoxCommPort;
        ports->setCurrentIndex(ports->findText(portName()));
        ASSERT_EQ(ports->currentText(), portName());
        if (answerAll_)
            answerer = answers.start();
    }
    void TearDown() override
    {
        answerer.reset();
        window.reset();
        qunsetenv("YAVO_EXTRA_SERIAL_PORTS");
        MowerSimFixture::TearDown();
    }
    bool connect()
    {
        window->on_pushButtonConnect_clicked();
        return waitUntil([this] { return window->IsMowerConnected() && !window->mower().revision.isEmpty(); },
                         kConnectWaitMs);
    }

    std::unique_ptr<MainWindow> window;
    SessionAnswers answers;
    std::unique_ptr<ModalAnswerer> answerer;
    // False: the test answers the boxes itself.
    bool answerAll_ = true;
};
