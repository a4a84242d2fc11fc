// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QObject;
class QTextDocument;
class ScriptAnalysis;

// The analysis of the script box's document, kept in step with it: every change of its text is
// passed on as the lines it replaced, and the analysis reads the lines from the document. Made
// with the document's whole text read; parent owns it.
ScriptAnalysis* analysisOf(QTextDocument* document, QObject* parent);
