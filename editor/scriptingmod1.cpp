/*
 * Shows an error's description in a message box with an OK button, except for the text
 * kSilentFailure, which returns before any box appears.
 */
#include "editor/scriptingmod1.h"

#include "editor/insertion.h"

namespace ScriptingMod1 {

void ReportError(Dialogs& dialogs, QWidget* parent, const QString& description) {
    if (description == QLatin1StringView(kSilentFailure))
        return;
    dialogs.message(parent,
                    QStringLiteral("There has been an Error.") + insertion::strEnter + description,
                    QStringLiteral("Error"), Dialogs::Buttons::Ok, Dialogs::Icon::Exclamation);
}

} // namespace ScriptingMod1
