/*
 * Sets the application's style and font, and detects a style chosen from outside so the caller can
 * keep it.
 */
#include "editor/appearance.h"

#include <QApplication>
#include <QFont>
#include <QStyleFactory>

#include <cstring>

void applyAppearance(QApplication& app, bool keepStyle) {
    if (!keepStyle) {
        // create() returns null for a style Qt does not have; the current one then stays.
        if (QStyle* style = QStyleFactory::create(QStringLiteral("Windows")))
            app.setStyle(style);
    }
    QFont font = app.font();
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                      QStringLiteral("Helvetica"), QStringLiteral("Sans Serif")});
    font.setPointSizeF(8);
    app.setFont(font);
}

bool styleChosen(int argc, const char* const* argv) {
    if (!qEnvironmentVariableIsEmpty("QT_STYLE_OVERRIDE"))
        return true;
    for (int i = 1; i < argc; ++i) {
        for (const char* option : {"-style", "--style"}) {
            const std::size_t length = std::strlen(option);
            // The next character must end the option or be '=', so "-stylesheet" does not match
            // "-style".
            if (std::strncmp(argv[i], option, length) == 0 &&
                (argv[i][length] == '\0' || argv[i][length] == '='))
                return true;
        }
    }
    return false;
}
