#include "pets/pettools.h"

#include "editor/controls.h"
#include "editor/frmscript1.h"
#include "editor/insertion.h"
#include "pets/colourcodes.h"
#include "pets/petnamebox.h"
#include "pets/renamescripts.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <functional>

namespace pets {

namespace {

// A label that runs onClick when the left button is pressed and released over it.
class ClickableLabel : public QLabel {
public:
    ClickableLabel(QWidget* parent, std::function<void()> onClick)
        : QLabel(parent)
        , onClick_(std::move(onClick)) {}

protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton)
            event->accept();
        else
            QLabel::mousePressEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            onClick_();
        else
            QLabel::mouseReleaseEvent(event);
    }

private:
    std::function<void()> onClick_;
};

// A check box whose caption wraps over several lines beside the box, for a caption wider than
// the control; a click anywhere on the control toggles it.
class WrappingCheckBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

    // Narrows the font, a quarter point at a time, until the wrapped caption fits beside the box.
    void fitCaption() {
        QFont font = this->font();
        while (!captionFits(font) && font.pointSizeF() > 6)
            font.setPointSizeF(font.pointSizeF() - 0.25);
        setFont(font);
    }

protected:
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

// The name labels' font: "MS Serif" at 6.75 points where the system has it, else a serif font of
// the same size (narrowed further only if a caption would not fit).
QFont nameLabelFont() {
    const QString msSerif = QStringLiteral("MS Serif");
    QFont font;
    if (QFontDatabase::hasFamily(msSerif)) {
        font.setFamily(msSerif);
    } else {
        font.setFamilies({QStringLiteral("Liberation Serif"), QStringLiteral("Times New Roman"),
                          QStringLiteral("DejaVu Serif"), QStringLiteral("Serif")});
        font.setStyleHint(QFont::Serif);
    }
    font.setPointSizeF(6.75);
    font.setWeight(QFont::Normal);
    return font;
}

// Narrows a label's font, a quarter point at a time, until its caption fits the label's width:
// the layout was drawn for a narrower system font than most desktops have.
void fitCaption(QLabel* label) {
    QFont font = label->font();
    while (QFontMetrics(font).horizontalAdvance(label->text()) > label->width() &&
           font.pointSizeF() > 6)
        font.setPointSizeF(font.pointSizeF() - 0.25);
    label->setFont(font);
}

QGroupBox* frameNamed(frmScript1& window, const char* name) {
    return window.clientArea()->findChild<QGroupBox*>(QLatin1StringView(name));
}

// The handlers read both pet name boxes as they stand at the click, through the window.
void buildRenameTools(frmScript1& window, QGroupBox* frame) {
    controls::button(
        frame, "CmdRename", QStringLiteral("Rename"), {1200, 240, 1095, 255}, [&window] {
            window.appendToScript(insertion::commandLine(
                renameCommand(window.petNameBox()->text(), window.newPetNameBox()->text())));
        });

    fitCaption(controls::label(frame, "Label4", QStringLiteral("Rename Pet Script"),
                               {120, 2160, 1335, 255}));
    fitCaption(
        controls::label(frame, "Label5", QStringLiteral("New Pet Name"), {840, 2640, 1095, 255}));
    for (const RenameScript& script : renameScripts()) {
        // The new name is read afresh for every line of the block.
        controls::button(frame, script.button, QString::fromLatin1(script.caption), script.rect,
                         [&window, pets = script.pets] {
                             for (const char* pet : pets)
                                 window.appendToScript(insertion::commandLine(renameScriptLine(
                                     QString::fromLatin1(pet), window.newPetNameBox()->text())));
                         });
    }
}

void buildSwatches(frmScript1& window, QGroupBox* frame) {
    auto* ckPetColor = new WrappingCheckBox(QStringLiteral("Port To Pet Name"), frame);
    controls::place(ckPetColor, "ckPetColor", {8760, 120, 855, 615});
    ckPetColor->fitCaption();

    const QFont font = nameLabelFont();
    for (const Colour& colour : colours()) {
        // Unticked, the code goes into the script as an inline token; ticked, it goes to the end
        // of the new pet name and the script is left alone.
        auto* swatch = new ClickableLabel(frame, [&window, ckPetColor, &colour] {
            if (ckPetColor->checkState() == Qt::Unchecked) {
                window.appendToScript(
                    insertion::inlineToken(colourText(colour, ColourTarget::Script)));
            } else {
                QLineEdit* newName = window.newPetNameBox();
                newName->setText(newName->text() + colourText(colour, ColourTarget::PetName));
            }
        });
        controls::place(swatch, colour.swatch, swatchRect(colour));
        QPalette filled = swatch->palette();
        filled.setColor(QPalette::Window, QColor::fromRgb(colour.rgb));
        swatch->setPalette(filled);
        swatch->setAutoFillBackground(true);

        QLabel* name = controls::label(frame, colour.label, QString::fromLatin1(colour.caption),
                                       labelRect(colour));
        name->setFont(font);
        fitCaption(name);
    }
}

} // namespace

QLineEdit* buildPetTools(frmScript1& window) {
    QGroupBox* petCom = frameNamed(window, "frmPetCom");
    buildRenameTools(window, petCom);
    auto* txtPetName2 = new PetNameBox(petCom);
    controls::place(txtPetName2, "txtPetName2", {840, 2880, 1335, 285});
    buildSwatches(window, frameNamed(window, "fColor"));
    return txtPetName2;
}

} // namespace pets
