// The yardstick for the start-up benchmark: the least a Qt Widgets program does to
// reach the point where the tool asks for the model, a main window of the tool's size,
// painted, with a modal dialog holding a combo box in front of it. It writes a marker
// line as the dialog opens and then waits like the tool does, so both are measured
// the same way. The tool's window has been painted when its model dialog opens (the
// dialog opens on a tick of the running event loop), so this one opens its dialog
// only after its window's first paint: marking before that would leave out the
// window's backing store and its first paint, which every program showing such a
// window pays.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QMainWindow>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>

namespace {

// the size the tool's form gives its main window
constexpr int kWindowWidth = 1152;
constexpr int kWindowHeight = 900;

class Window : public QMainWindow
{
protected:
    void paintEvent(QPaintEvent *event) override
    {
        QMainWindow::paintEvent(event);
        if (m_painted)
            return;
        m_painted = true;
        QTimer::singleShot(0, this, [this] { askForTheModel(); });
    }

private:
    void askForTheModel()
    {
        QDialog dialog(this);
        auto *layout = new QVBoxLayout(&dialog);
        auto *models = new QComboBox(&dialog);
        models->addItems({QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("third")});
        layout->addWidget(models);
        // written where the tool writes its own, just before the dialog's exec
        std::fprintf(stderr, "(bare_start) Asking for the model.\n");
        std::fflush(stderr);
        dialog.exec();
        QApplication::quit();
    }

    bool m_painted = false;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Window window;
    window.resize(kWindowWidth, kWindowHeight);
    window.show();
    return app.exec();
}
