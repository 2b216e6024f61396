#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include "player/threads.h"

int main(int argc, char** argv) {
    // Window tests need no display; test discovery runs the program without CTest's environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Settings the tests keep go to a folder of their own, never the user's.
    QTemporaryDir settings;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    // Pondering at idle priority gets no time beside a busy core; the games of the tests wait for
    // it, so here it runs at normal priority.
    g_ponderPriority = ThreadPriority::NORMAL;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
