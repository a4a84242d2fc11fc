// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/store/settingsstore.h"

#include "core/store/gameinstalls.h"
#include "core/store/gamescripts.h"
#include "core/store/settingsfile.h"

SettingsStore::SettingsStore(QString path, QObject* parent)
    : QObject(parent)
    , path_(std::move(path)) {}

void SettingsStore::load() {
    // Read into a copy, so that a file that fails half-way changes nothing; a file too short to
    // hold a record leaves the record as it was, as reading into it would.
    SettingsRecord read = record_;
    readSettings(path_, read);
    const bool differs = !(read == record_);
    record_ = read;
    if (differs)
        emit changed();
}

void SettingsStore::save(const SettingsRecord& record) {
    writeSettings(path_, record);
    record_ = record;
    emit changed();
}

QString SettingsStore::scriptsFolder() const {
    return gamescripts::scriptsFolder(record_.wholeExePath(), gameinstalls::Environment::current());
}

QString SettingsStore::dialogFolder() const {
    return gamescripts::dialogFolder(record_.wholeExePath(), gameinstalls::Environment::current());
}
