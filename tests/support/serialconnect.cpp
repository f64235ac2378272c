/*
 * Drives the window's own widgets, found by object name, to connect to a device path. The port
 * must be applied in the dialog before the connect action is triggered, and the disconnect action
 * then tells the outcome.
 */
#include "serialconnect.h"

#include <QAction>
#include <QComboBox>
#include <QMainWindow>
#include <QPushButton>

bool connectThroughCustomPort(QMainWindow &window, const QString &devicePath)
{
    auto ports = window.findChild<QComboBox *>(QStringLiteral("serialPortInfoListBox"));
    // Other dialogs have an "applyButton" too: take the one of the port's dialog.
    auto apply = ports ? ports->window()->findChild<QPushButton *>(QStringLiteral("applyButton"))
                       : nullptr;
    auto connectAction = window.findChild<QAction *>(QStringLiteral("actionConnect"));
    auto disconnectAction = window.findChild<QAction *>(QStringLiteral("actionDisconnect"));
    // A renamed widget or action ends in false here.
    if (!ports || !apply || !connectAction || !disconnectAction)
        return false;
    // The item is selected first, because a change of the current index replaces the text of the
    // edit field.
    ports->setCurrentIndex(ports->findText(QStringLiteral("Vlastní")));
    ports->setEditText(devicePath);
    apply->click();
    connectAction->trigger();
    return disconnectAction->isEnabled();
}
