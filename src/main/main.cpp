#include <QApplication>

#include "config/fileManager.h"
#include "config/xml_config.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The data folders must exist before the configuration file is read.
    fileManager::init();
    xml_config::getInstance()->loadConfig();
    return 0;
}
