// SPDX-License-Identifier: GPL-3.0-or-later
#include "palette/builder.h"

#include "core/game/insertion.h"
#include "core/palette/chat.h"
#include "core/palette/delay.h"
#include "core/palette/palette.h"
#include "kit/commandhost.h"
#include "kit/controls.h"
#include "kit/dialogs.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace palette {

namespace {

using Text = std::function<QString()>;

// The delay line for the seconds typed into the box; empty when they cannot be written.
QString delayLine(const QLineEdit* txtDelay) {
    if (const std::optional<qint32> milliseconds =
            delayMilliseconds(txtDelay->text(), QLocale::system()))
        return insertion::commandLine(delayCommand(*milliseconds));
    return {};
}

// What a click on the button would add now, reading its box as it stands; empty for a button
// without an action. The box named by the row is taken from the group's controls, here. The host
// lasts only while the palette is built, so each function keeps copies of what it uses.
Text commandText(CommandHost& host, const ControlMap& group, const Control& c) {
    const QString text = QString::fromLatin1(c.text);
    switch (c.action) {
    case Action::None:
        return {};
    case Action::CommandLine:
        return [line = insertion::commandLine(text)] { return line; };
    case Action::InlineToken:
        return [token = insertion::inlineToken(text)] { return token; };
    case Action::PetCommand:
        return [text, petName = host.petName] {
            return insertion::petNameAware(petName->text(), text);
        };
    case Action::BoxCommand:
        return [text, box = group.get<QLineEdit>(c.box)] {
            return insertion::commandLine(text + box->text());
        };
    case Action::GroupChat:
        return [group = group.get<QLineEdit>(c.box)] {
            return insertion::commandLine(groupChatCommand(group->text()));
        };
    case Action::Delay:
        return [seconds = group.get<QLineEdit>(c.box)] { return delayLine(seconds); };
    }
    return {};
}

// Connects the button's click to what it does: appends its text, or for the delay, refuses
// seconds that cannot be written.
void connectClick(QPushButton* button, CommandHost& host, const Control& c, Text text) {
    if (c.action != Action::Delay) {
        QObject::connect(
            button, &QPushButton::clicked, &host,
            [host = &host, text = std::move(text)] { emit host->appendAsked(text()); });
        return;
    }
    QObject::connect(button, &QPushButton::clicked, &host, [host = &host, text = std::move(text)] {
        const QString line = text();
        if (!line.isEmpty()) {
            emit host->appendAsked(line);
            return;
        }
        host->dialogs.message(host->clientArea->window(), delayRefusalText(QLocale::system()),
                              delayRefusalTitle(), Dialogs::Buttons::Ok,
                              Dialogs::Icon::Exclamation);
    });
}

ControlMap buildGroup(CommandHost& host, const Group& group) {
    QWidget* parent = group.frame ? host.frames.get<QGroupBox>(group.frame) : host.clientArea;

    ControlMap made;
    for (const Control& c : group.controls) {
        const QString caption = QString::fromLatin1(c.caption);
        switch (c.kind) {
        case Kind::Button:
            made.add(controls::button(parent, c.name, caption, c.rect));
            made.all().last()->setEnabled(c.enabled);
            break;
        case Kind::TextBox: {
            QLineEdit* box = controls::textBox(parent, c.name, c.rect, caption);
            made.add(box);
            if (c.accessibleName)
                box->setAccessibleName(QString::fromLatin1(c.accessibleName));
            if (c.tip)
                box->setToolTip(QString::fromLatin1(c.tip));
            break;
        }
        case Kind::Label:
            made.add(controls::label(parent, c.name, caption, c.rect));
            break;
        }
    }
    // Connected once the whole group stands, so that a button may read a box made after it.
    for (const Control& c : group.controls) {
        if (c.kind != Kind::Button)
            continue;
        auto* b = made.get<QPushButton>(c.name);
        const QString does = QString::fromLatin1(c.does);
        if (Text text = commandText(host, made, c)) {
            made.addCommand(b, QString::fromLatin1(c.caption), text, does);
            connectClick(b, host, c, std::move(text));
        } else {
            // A button that adds nothing says so, and why.
            b->setAccessibleDescription(does);
            b->setToolTip(does);
        }
    }
    return made;
}

} // namespace

ControlMap buildPalette(CommandHost& host) {
    ControlMap all;
    for (const Group& group : groups()) {
        all.addAll(buildGroup(host, group));
    }
    return all;
}

void resetBoxes(const ControlMap& palette) {
    for (const Group& group : groups()) {
        for (const Control& c : group.controls) {
            if (c.kind == Kind::TextBox && c.onNew == OnNew::Reset)
                palette.get<QLineEdit>(c.name)->setText(QString::fromLatin1(c.caption));
        }
    }
}

} // namespace palette
