#pragma once

#include <QString>
#include <functional>
#include <future>
#include <thread>

struct sqlite3_vfs;

// Stands in for the clock of the database engine's waits on a locked file.
// While one lives, connections opened through the engine's default file layer
// wait on it: a wait that the engine's busy handler asks for returns at once
// and adds its length to waitedMs(), so a test sees how long a statement waited
// out a lock, by the engine's own count, without waiting that long itself.
// onWait runs inside each wait, after it is counted, while the statement is
// waiting: a test lets a lock go from there. One at a time.
class EngineWaits
{
public:
    EngineWaits();
    ~EngineWaits();
    EngineWaits(const EngineWaits &) = delete;
    EngineWaits &operator=(const EngineWaits &) = delete;

    // Milliseconds waited so far: the engine waits in whole milliseconds.
    qint64 waitedMs() const { return m_waitedUs / 1000; }
    std::function<void(qint64 waitedMs)> onWait;

private:
    static int sleep(sqlite3_vfs *vfs, int microseconds);

    qint64 m_waitedUs = 0;
};

// Another program's connection to a database file, on a thread of its own,
// holding the lock that a statement takes ("begin exclusive", "begin
// immediate") until release() ends its transaction.
class LockingProgram
{
public:
    // Returns once the lock is held, or taking it failed (locked() tells).
    LockingProgram(const QString &path, const char *takeLock);
    ~LockingProgram() { release(); }
    LockingProgram(const LockingProgram &) = delete;
    LockingProgram &operator=(const LockingProgram &) = delete;

    bool locked() const { return m_locked; }
    bool released() const { return !m_thread.joinable(); }
    // Ends the transaction and closes the connection; returns once the lock is gone.
    void release();

private:
    std::promise<void> m_releaseAsked;
    std::thread m_thread;
    bool m_locked = false;
};
