/*
 * Shows a failure as a modal box through the Dialogs interface and ignores the answer, since Ok is
 * the only button.
 */
#include "common/errortrap.h"

#include "common/insertion.h"

namespace errortrap {

void reportError(Dialogs& dialogs, QWidget* parent, const QString& description) {
    dialogs.message(parent,
                    QStringLiteral("There has been an Error.") + insertion::kLineEnd + description,
                    QStringLiteral("Error"), Dialogs::Buttons::Ok, Dialogs::Icon::Exclamation);
}

} // namespace errortrap
