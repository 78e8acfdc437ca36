#include "main/MainWindow.h"
#include "server/tls_trust.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    trustCertificatesOfSslCertFile();
    int exitCode;
    {
        MainWindow window;
        window.show();
        exitCode = app.exec();
    }
    return exitCode;
}
