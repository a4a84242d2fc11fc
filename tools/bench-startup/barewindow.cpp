// SPDX-License-Identifier: GPL-3.0-or-later
// The baseline of the start-up benchmark: a main window with a menu bar and a plain text edit,
// and nothing else.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.menuBar()
        ->addMenu(QStringLiteral("&File"))
        ->addAction(QStringLiteral("E&xit"), &app, &QApplication::quit);
    window.setCentralWidget(new QPlainTextEdit);
    window.resize(640, 480);
    window.show();
    return QApplication::exec();
}
