#include "palette/builder.h"

#include "editor/commandhost.h"
#include "editor/controls.h"
#include "editor/dialogs.h"
#include "editor/insertion.h"
#include "palette/chat.h"
#include "palette/delay.h"
#include "palette/palette.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace palette {

namespace {

using Append = std::function<void(const QString&)>;

void appendDelay(const Append& append, Dialogs& dialogs, QWidget* clientArea,
                 const QLineEdit* txtDelay) {
    const QLocale locale = QLocale::system();
    if (const std::optional<qint16> ticks = delayTicks(txtDelay->text(), locale)) {
        append(insertion::commandLine(delayCommand(*ticks)));
        return;
    }
    dialogs.message(clientArea->window(), delayRefusalText(locale), delayRefusalTitle(),
                    Dialogs::Buttons::Ok, Dialogs::Icon::Exclamation);
}

// What a click on the button does; the boxes it reads are taken from the group's controls, here.
// The host lasts only while the palette is built, so each action keeps copies of what it uses.
std::function<void()> clickAction(const CommandHost& host, const ControlMap& group,
                                  const Control& c) {
    const Append append = host.append;
    const QString text = QString::fromLatin1(c.text);
    switch (c.action) {
    case Action::None:
        return {};
    case Action::CommandLine:
        return [append, line = insertion::commandLine(text)] { append(line); };
    case Action::InlineToken:
        return [append, token = insertion::inlineToken(text)] { append(token); };
    case Action::PetCommand:
        return [append, text, petName = host.petName] {
            append(insertion::petNameAware(petName->text(), text));
        };
    case Action::BoxCommand:
        return [append, text, box = group.get<QLineEdit>(c.box)] {
            append(insertion::commandLine(text + box->text()));
        };
    case Action::GroupChat:
        return [append, group = group.get<QLineEdit>("txtGroup")] {
            append(insertion::commandLine(groupChatCommand(group->text())));
        };
    case Action::Delay:
        return [append, dialogs = &host.dialogs, client = host.clientArea,
                seconds = group.get<QLineEdit>("txtDelay")] {
            appendDelay(append, *dialogs, client, seconds);
        };
    }
    return {};
}

ControlMap buildGroup(const CommandHost& host, const Group& group) {
    QWidget* parent = group.frame ? host.frames.get<QGroupBox>(group.frame) : host.clientArea;

    ControlMap made;
    for (const Control& c : group.controls) {
        const QString caption = QString::fromLatin1(c.caption);
        switch (c.kind) {
        case Kind::Button:
            made.add(controls::button(parent, c.name, caption, c.rect));
            break;
        case Kind::TextBox:
            made.add(controls::textBox(parent, c.name, c.rect, caption));
            break;
        case Kind::Label:
            made.add(controls::label(parent, c.name, caption, c.rect));
            break;
        }
    }
    // Connected once the whole group stands, so that a button may read a box made after it.
    for (const Control& c : group.controls) {
        if (c.kind != Kind::Button)
            continue;
        if (std::function<void()> action = clickAction(host, made, c)) {
            auto* b = made.get<QPushButton>(c.name);
            QObject::connect(b, &QPushButton::clicked, b, std::move(action));
        }
    }
    return made;
}

} // namespace

ControlMap buildPalette(const CommandHost& host) {
    ControlMap all;
    for (const Group& group : groups()) {
        const ControlMap made = buildGroup(host, group);
        for (QWidget* control : made.all())
            all.add(control);
    }
    return all;
}

} // namespace palette
