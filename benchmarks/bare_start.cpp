// The yardstick for the start-up benchmark: the least a Qt Widgets program does to
// reach the point where the tool asks for the model, a main window with a modal dialog
// holding a combo box in front of it. It writes a marker line as the dialog opens
// and then waits like the tool does, so both are measured the same way.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QMainWindow>
#include <QVBoxLayout>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(1024, 768);
    window.show();
    QDialog dialog(&window);
    auto *layout = new QVBoxLayout(&dialog);
    auto *models = new QComboBox(&dialog);
    models->addItems({QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("third")});
    layout->addWidget(models);
    // written where the tool writes its own, just before the dialog's exec
    std::fprintf(stderr, "(bare_start) Asking for the model.\n");
    std::fflush(stderr);
    dialog.exec();
    return 0;
}
