#include "tests/support/EngineWaits.h"

#include <sqlite3.h>

namespace {
// The file layer that stands in while an EngineWaits lives: the engine's
// default one in every respect but its sleep. It outlives every EngineWaits,
// since a connection opened on it keeps pointing at it.
sqlite3_vfs g_layer{};
sqlite3_vfs *g_default = nullptr;
EngineWaits *g_current = nullptr;

// The engine's own default file layer, whichever stands in.
const char *engineLayer() { return g_default ? g_default->zName : nullptr; }
} // namespace

EngineWaits::EngineWaits()
{
    Q_ASSERT(!g_current);
    if (!g_default) {
        g_default = sqlite3_vfs_find(nullptr);
        g_layer = *g_default;
        g_layer.zName = "lq-counted-waits";
        g_layer.xSleep = &EngineWaits::sleep;
    }
    g_current = this;
    sqlite3_vfs_register(&g_layer, 1);
}

EngineWaits::~EngineWaits()
{
    sqlite3_vfs_unregister(&g_layer);
    sqlite3_vfs_register(g_default, 1);
    g_current = nullptr;
}

int EngineWaits::sleep(sqlite3_vfs *vfs, int microseconds)
{
    if (!g_current)
        return g_default->xSleep(vfs, microseconds);
    g_current->m_waitedUs += microseconds;
    if (g_current->onWait)
        g_current->onWait(g_current->waitedMs());
    return microseconds;
}

LockingProgram::LockingProgram(const QString &path, const char *takeLock)
{
    std::promise<bool> taken;
    std::future<bool> outcome = taken.get_future();
    m_thread = std::thread([file = path.toUtf8(), takeLock, taken = std::move(taken),
                            asked = m_releaseAsked.get_future()]() mutable {
        // Its own waits, if any, are not the program's.
        sqlite3 *db = nullptr;
        const bool ok = sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE, engineLayer()) == SQLITE_OK
                        && sqlite3_exec(db, takeLock, nullptr, nullptr, nullptr) == SQLITE_OK;
        taken.set_value(ok);
        asked.wait();
        sqlite3_exec(db, "rollback", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    });
    m_locked = outcome.get();
}

void LockingProgram::release()
{
    if (!m_thread.joinable())
        return;
    m_releaseAsked.set_value();
    m_thread.join();
}
