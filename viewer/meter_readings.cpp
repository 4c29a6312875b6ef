/*
 * Loads the tone readings on a worker thread. Load starts it, and its finished signal leads to
 * Finish, which sets m_Done, keeps the reason for a failure and emits Loaded.
 */
#include "meter_readings.h"

#include <QThread>

Meter_Readings::Meter_Readings(QObject *parent) : QObject(parent)
{}

Meter_Readings::~Meter_Readings()
{
    if (m_Reading) {
        m_Reading->disconnect(this);
        // The thread writes into m_Readings through a raw pointer, so it must end before that
        // member is destroyed.
        m_Reading->wait();
        delete m_Reading;
    }
}

void Meter_Readings::Load()
{
    if (m_Reading)
        return;
    m_Readings = std::make_unique<Tone_Readings>();
    m_Reading = QThread::create([readings = m_Readings.get(), path = m_Path] {
        // Without kTang the dictionary's tones stand alone.
        QString why;
        if (readings->Load(path))
            readings->Add_Tang(Default_Tang_Path(), &why);
    });
    connect(m_Reading, &QThread::finished, this, &Meter_Readings::Finish);
    m_Reading->start();
}

void Meter_Readings::Finish()
{
    m_Done = true;
    if (!m_Readings->Available()) {
        const QString why = m_Readings->Failure();
        m_Why = QStringLiteral("没有中古音读音（由 rime-data-zyenpheng 提供）")
            + (why.isEmpty() ? QString() : u'：' + why);
    }
    emit Loaded();
}

const Tone_Readings *Meter_Readings::Readings() const
{
    // Testing m_Done first keeps callers off m_Readings while it is null or still being written.
    return m_Done && m_Readings->Available() ? m_Readings.get() : nullptr;
}
