// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <zip.h>

// Zips made as other tools make them, links and hostile paths included, for the tests of import.
struct ZipEntry {
    QString name;
    QByteArray bytes;
    bool link = false; // a Unix symbolic link whose target is the bytes
};

// The bytes of a zip holding the entries in their order, each under its name as given.
inline QByteArray zipOf(const QList<ZipEntry>& entries) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* zip = zip_open_from_source(source, ZIP_TRUNCATE, &error);
    if (!zip)
        qFatal("cannot make a zip: %s", zip_error_strerror(&error));
    zip_source_keep(source);
    for (const ZipEntry& entry : entries) {
        zip_source_t* data =
            zip_source_buffer(zip, entry.bytes.constData(), zip_uint64_t(entry.bytes.size()), 0);
        const zip_int64_t at =
            zip_file_add(zip, entry.name.toUtf8().constData(), data, ZIP_FL_ENC_UTF_8);
        if (at < 0)
            qFatal("cannot add %s: %s", qPrintable(entry.name), zip_strerror(zip));
        if (entry.link)
            zip_file_set_external_attributes(zip, zip_uint64_t(at), 0, ZIP_OPSYS_UNIX,
                                             zip_uint32_t(0120777) << 16);
    }
    if (zip_close(zip) < 0)
        qFatal("cannot close the zip");
    zip_stat_t stat;
    zip_stat_init(&stat);
    zip_source_stat(source, &stat);
    QByteArray bytes(qsizetype(stat.size), Qt::Uninitialized);
    zip_source_open(source);
    zip_source_read(source, bytes.data(), stat.size);
    zip_source_close(source);
    zip_source_free(source);
    zip_error_fini(&error);
    return bytes;
}

// The names and bytes of a zip's entries, in their order.
inline QList<ZipEntry> entriesOf(const QByteArray& bytes) {
    QList<ZipEntry> entries;
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source =
        zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error);
    zip_t* zip = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (!zip)
        qFatal("cannot read the zip: %s", zip_error_strerror(&error));
    for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
        zip_stat_t stat;
        zip_stat_index(zip, zip_uint64_t(i), 0, &stat);
        QByteArray data(qsizetype(stat.size), Qt::Uninitialized);
        zip_file_t* file = zip_fopen_index(zip, zip_uint64_t(i), 0);
        zip_fread(file, data.data(), stat.size);
        zip_fclose(file);
        entries.append({QString::fromUtf8(stat.name), data, false});
    }
    zip_discard(zip);
    zip_error_fini(&error);
    return entries;
}
