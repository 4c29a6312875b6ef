#pragma once

#include "tone_readings.h"

#include <QObject>
#include <QString>

#include <memory>

class QThread;

// The Middle Chinese readings the page's tones come from (Tone_Readings),
// read once and off the interface thread, for they take a fifth of a
// second: the dictionary with Unihan's kTang beside it.
class Meter_Readings : public QObject
{
    Q_OBJECT

public:
    explicit Meter_Readings(QObject *parent = nullptr);
    // Waits for a reading under way.
    ~Meter_Readings() override;

    // Where the dictionary is read from: Default_Readings_Path until set,
    // which is of use only before Load.
    void Set_Path(const QString &path) { m_Path = path; }
    // Starts reading them, the first time only; Loaded tells when they are read.
    void Load();
    // The readings once they are read; null until then and when they cannot be.
    const Tone_Readings *Readings() const;
    // Why the tones cannot be shown, once that is known; empty while they
    // can be, or may yet be.
    QString Failure() const { return m_Why; }

signals:
    void Loaded();

private:
    void Finish();

    QString m_Path = Default_Readings_Path();
    // Written by the reading's thread until it is done.
    std::unique_ptr<Tone_Readings> m_Readings;
    QThread *m_Reading = nullptr;
    bool m_Done = false;
    QString m_Why;
};
