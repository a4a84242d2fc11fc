#include "palette/builder.h"

#include "editor/controls.h"
#include "editor/dialogs.h"
#include "editor/frmscript1.h"
#include "editor/insertion.h"
#include "palette/chat.h"
#include "palette/delay.h"
#include "palette/emotelist.h"
#include "palette/palette.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace palette {

namespace {

QLineEdit* boxNamed(QWidget* parent, const char* name) {
    auto* box = parent->findChild<QLineEdit*>(QLatin1StringView(name));
    Q_ASSERT(box);
    return box;
}

void appendDelay(frmScript1& window, const QLineEdit* txtDelay) {
    const QLocale locale = QLocale::system();
    if (const std::optional<qint16> ticks = delayTicks(txtDelay->text(), locale)) {
        window.appendToScript(insertion::commandLine(delayCommand(*ticks)));
        return;
    }
    window.dialogs().message(&window, delayRefusalText(locale), delayRefusalTitle(),
                             Dialogs::Buttons::Ok, Dialogs::Icon::Exclamation);
}

// What a click on the button does; the boxes it reads are found once, here.
std::function<void()> clickAction(frmScript1& window, QWidget* parent, const Control& c) {
    frmScript1* w = &window;
    const QString text = QString::fromLatin1(c.text);
    switch (c.action) {
    case Action::None:
        return {};
    case Action::CommandLine:
        return [w, line = insertion::commandLine(text)] { w->appendToScript(line); };
    case Action::InlineToken:
        return [w, token = insertion::inlineToken(text)] { w->appendToScript(token); };
    case Action::PetCommand:
        return [w, text] {
            w->appendToScript(insertion::petNameAware(w->petNameBox()->text(), text));
        };
    case Action::BoxCommand:
        return [w, text, box = boxNamed(parent, c.box)] {
            w->appendToScript(insertion::commandLine(text + box->text()));
        };
    case Action::GroupChat:
        return [w, group = boxNamed(parent, "txtGroup")] {
            w->appendToScript(insertion::commandLine(groupChatCommand(group->text())));
        };
    case Action::Delay:
        return [w, seconds = boxNamed(parent, "txtDelay")] { appendDelay(*w, seconds); };
    }
    return {};
}

void buildGroup(frmScript1& window, const Group& group) {
    QWidget* parent = window.clientArea();
    if (group.frame)
        parent = parent->findChild<QGroupBox*>(QLatin1StringView(group.frame));
    Q_ASSERT(parent);

    for (const Control& c : group.controls) {
        const QString caption = QString::fromLatin1(c.caption);
        switch (c.kind) {
        case Kind::Button:
            controls::button(parent, c.name, caption, c.rect);
            break;
        case Kind::TextBox:
            controls::textBox(parent, c.name, c.rect, caption);
            break;
        case Kind::Label:
            controls::label(parent, c.name, caption, c.rect);
            break;
        }
    }
    // Connected once the whole group stands, so that a button may read a box made after it.
    for (const Control& c : group.controls) {
        if (c.kind != Kind::Button)
            continue;
        if (std::function<void()> action = clickAction(window, parent, c)) {
            auto* b = parent->findChild<QPushButton*>(QLatin1StringView(c.name));
            QObject::connect(b, &QPushButton::clicked, b, std::move(action));
        }
    }
}

} // namespace

void buildPalette(frmScript1& window) {
    for (const Group& group : groups())
        buildGroup(window, group);
    auto* list = window.clientArea()->findChild<QListWidget*>(QStringLiteral("listEmotes"));
    Q_ASSERT(list);
    new EmoteListClicks(window, list);
}

} // namespace palette
