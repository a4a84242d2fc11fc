// SPDX-License-Identifier: GPL-3.0-or-later
#include "pets/pettools.h"

#include "core/game/names.h"

#include "core/game/colourcodes.h"
#include "core/game/insertion.h"
#include "core/palette/renamescripts.h"
#include "kit/commandhost.h"
#include "kit/controls.h"
#include "pets/petnamebox.h"
#include "pets/swatch.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <functional>

namespace pets {

using colourcodes::Colour;
using colourcodes::colours;
using colourcodes::ColourTarget;
using colourcodes::insertedText;

namespace {

// A check box whose caption wraps over several lines beside the box, for a caption wider than
// the control; a click anywhere on the control toggles it.
class WrappingCheckBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

    // Narrows the font until the wrapped caption fits beside the box.
    void fitCaption() {
        controls::narrowToFit(this, [this](const QFont& f) { return captionFits(f); });
    }

protected:
    // A larger layout gives the caption more room: it is fitted again to the new size.
    void resizeEvent(QResizeEvent* event) override {
        QCheckBox::resizeEvent(event);
        fitCaption();
    }
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        const QString caption = option.text;
        option.text.clear();
        painter.drawControl(QStyle::CE_CheckBox, option);
        painter.drawItemText(captionRect(option), kCaptionFlags, palette(), isEnabled(), caption,
                             QPalette::WindowText);
    }
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }

private:
    static constexpr int kCaptionFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;

    QRect captionRect(const QStyleOptionButton& option) const {
        return style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this);
    }
    bool captionFits(const QFont& font) const {
        QStyleOptionButton option;
        initStyleOption(&option);
        const QRect room = captionRect(option);
        const QRect needed = QFontMetrics(font).boundingRect(room, kCaptionFlags, text());
        return room.contains(needed);
    }
};

// Rename and the rename scripts, and the New Pet Name box they read.
void makeRenameTools(CommandHost& host, QGroupBox* frame, PetTools& made) {
    auto* rename =
        controls::button(frame, "CmdRename", QStringLiteral("Rename"), {1200, 240, 1095, 255});
    made.controls.add(rename);
    const QString scriptsCaption = QStringLiteral("Rename Pet Script");
    // The window's layout narrows the labels' fonts where their captions need it.
    made.controls.add(controls::label(frame, "Label4", scriptsCaption, {120, 2160, 1335, 255}));
    QLabel* newPetNameLabel =
        controls::label(frame, "Label5", QStringLiteral("New Pet Name"), {840, 2640, 1095, 255});
    made.controls.add(newPetNameLabel);
    QList<QPushButton*> scriptButtons;
    for (const RenameScript& script : renameScripts()) {
        scriptButtons << controls::button(frame, script.button, QString::fromLatin1(script.caption),
                                          script.rect);
        // Said with the caption above them, which tells them from the pet commands of the same
        // frame that bear the same captions ("Attack", "Heal").
        scriptButtons.last()->setAccessibleName(scriptsCaption + QStringLiteral(": ") +
                                                QString::fromLatin1(script.caption));
        made.controls.add(scriptButtons.last());
    }
    auto* newPetName = new PetNameBox(frame);
    controls::place(newPetName, "txtPetName2", {840, 2880, 1335, 285});
    controls::nameByLabel(newPetNameLabel, newPetName);
    made.controls.add(newPetName);
    made.newPetName = newPetName;

    // Connected once the box stands. Both boxes are read as they stand at the click.
    const auto addCommand = [&](QPushButton* button, std::function<QString()> text,
                                const QString& does) {
        made.controls.addCommand(button, button->text(), text, does);
        QObject::connect(
            button, &QPushButton::clicked, &host,
            [host = &host, text = std::move(text)] { emit host->appendAsked(text()); });
    };
    addCommand(
        rename,
        [petName = host.petName, newPetName] {
            return insertion::commandLine(renameCommand(petName->text(), newPetName->text()));
        },
        QStringLiteral(
            "Renames the pet named in Pet Name, or your only pet, to the New Pet Name."));
    for (qsizetype i = 0; i < scriptButtons.size(); ++i) {
        // One append for the whole block, so that one undo takes it back.
        const RenameScript& script = renameScripts()[i];
        addCommand(
            scriptButtons[i],
            [newPetName, pets = script.pets] {
                QString block;
                for (const char* pet : pets)
                    block += insertion::commandLine(
                        renameScriptLine(QString::fromLatin1(pet), newPetName->text()));
                return block;
            },
            QString::fromLatin1(script.does));
    }
}

// The swatch's context menu: its colour for chat, around the words selected in the script.
void addChatColour(CommandHost& host, Swatch* swatch, const Colour& colour) {
    if (!host.takesChatColours)
        return;
    auto* forChat = new QAction(QStringLiteral("Colour for Chat"), swatch);
    forChat->setObjectName(QStringLiteral("mnuSwatchChatColour"));
    QObject::connect(forChat, &QAction::triggered, &host,
                     [host = &host, rgb = colour.rgb] { emit host->colourForChatAsked(rgb); });
    swatch->addAction(forChat);
    swatch->setContextMenuPolicy(Qt::ActionsContextMenu);
}

void makeSwatches(CommandHost& host, QGroupBox* frame, PetTools& made) {
    auto* ckPetColor = new WrappingCheckBox(QStringLiteral("Port To Pet Name"), frame);
    controls::place(ckPetColor, "ckPetColor", {8760, 120, 855, 615});
    ckPetColor->fitCaption();
    made.controls.add(ckPetColor);

    for (const Colour& colour : colours()) {
        const QString colourName = colourcodes::colourName(colour);
        auto* swatch = new Swatch(frame, QColor::fromRgb(colour.rgb), colourName);
        controls::place(swatch, colour.swatch, swatchRect(colour));
        // Unticked, the code goes into the script as an inline token; ticked, it goes to the end
        // of the new pet name and the script is left alone.
        const auto toPetName = [ckPetColor] { return ckPetColor->checkState() != Qt::Unchecked; };
        auto text = [toPetName, &colour] {
            return toPetName() ? insertedText(colour, ColourTarget::PetName)
                               : insertion::inlineToken(insertedText(colour, ColourTarget::Script));
        };
        QObject::connect(swatch, &Swatch::clicked, &host,
                         [host = &host, toPetName, newName = made.newPetName, text] {
                             if (toPetName())
                                 newName->setText(newName->text() + text());
                             else
                                 emit host->appendAsked(text());
                         });
        addChatColour(host, swatch, colour);
        made.controls.add(swatch);
        made.controls.addCommand(
            swatch, colourName, text,
            QStringLiteral("Colours a pet's name %1 from here on, when written into a rename; in a "
                           "chat line it is no colour, and before a command it makes the game say "
                           "the line aloud.")
                .arg(colourName));

        QLabel* name = controls::label(frame, colour.label, QString::fromLatin1(colour.caption),
                                       labelRect(colour));
        // In the desktop's font, narrowed by the window's layout once the frame shows only where
        // its caption would not fit.
        made.controls.add(name);
    }
}

} // namespace

PetTools buildRenameTools(CommandHost& host) {
    PetTools made{};
    makeRenameTools(host, host.frames.get<QGroupBox>(names::kPetCommandsFrame), made);
    return made;
}

void addSwatches(CommandHost& host, PetTools& tools) {
    makeSwatches(host, host.frames.get<QGroupBox>(names::kColoursFrame), tools);
}

} // namespace pets
