#pragma once

class MainWindow;

// Connects the repair-work operations that drop the mower link (the comms-module
// exchange and the main-module replacement) to the window that owns the link: their
// SigDisconnect to MainWindow::Disconnect and their SigReconnectAndAuthenticate to
// MainWindow::Reconnect. Called once the work registry holds the window's objects.
void connectWorkOperations(MainWindow &window);
