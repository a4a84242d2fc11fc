// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/appearance.h"

#include <QApplication>
#include <QFont>
#include <QIconEngine>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>

#include <cstring>
#include <functional>
#include <optional>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif

namespace {

// An icon read only when it is first drawn or measured.
class IconWhenUsed : public QIconEngine {
public:
    explicit IconWhenUsed(std::function<QIcon()> read)
        : read_(std::move(read)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icon().availableSizes(mode, state);
    }
    QIconEngine* clone() const override { return new IconWhenUsed(read_); }

private:
    const QIcon& icon() {
        if (!icon_)
            icon_ = read_();
        return *icon_;
    }

    std::function<QIcon()> read_;
    std::optional<QIcon> icon_;
};

// The Windows style, but for the icon of the menu bar's extension button, which shows only when
// the menus do not fit the bar. The style reads it from a file as the menu bar is made, and
// reading a file by its contents loads every image format plugin, SVG's with the Qt SVG library,
// before the window can show; here it is read when the button is first drawn.
class ProgramStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option,
                       const QWidget* widget) const override {
        if (which != SP_ToolBarHorizontalExtensionButton &&
            which != SP_ToolBarVerticalExtensionButton)
            return QProxyStyle::standardIcon(which, option, widget);
        const QStyle* base = baseStyle();
        return QIcon(new IconWhenUsed([base, which] { return base->standardIcon(which); }));
    }
};

} // namespace

void applyAppearance(QApplication& app, bool keepStyle) {
    if (!keepStyle) {
        if (QStyle* style = QStyleFactory::create(QStringLiteral("Windows")))
            app.setStyle(new ProgramStyle(style));
    }
    QFont font = app.font();
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                      QStringLiteral("Helvetica"), QStringLiteral("Sans Serif")});
    font.setPointSizeF(8);
    app.setFont(font);
}

namespace {

// Whether the command line holds Qt's option name, as -name or --name, alone or with "=value".
bool hasQtOption(int argc, const char* const* argv, const char* name) {
    const std::size_t length = std::strlen(name);
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        for (int dashes = 0; dashes < 2 && *argument == '-'; ++dashes)
            ++argument;
        if (argument != argv[i] && std::strncmp(argument, name, length) == 0 &&
            (argument[length] == '\0' || argument[length] == '='))
            return true;
    }
    return false;
}

#ifdef Q_OS_WIN
// Wine's ntdll has a function of its own that Windows' has not.
bool runningUnderWine() {
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}
#endif

} // namespace

bool styleChosen(int argc, const char* const* argv) {
    return !qEnvironmentVariableIsEmpty("QT_STYLE_OVERRIDE") || hasQtOption(argc, argv, "style");
}

void chooseTextDrawing([[maybe_unused]] int argc, [[maybe_unused]] const char* const* argv) {
#ifdef Q_OS_WIN
    if (runningUnderWine() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
        !hasQtOption(argc, argv, "platform"))
        qputenv("QT_QPA_PLATFORM", "windows:fontengine=freetype");
#endif
}
