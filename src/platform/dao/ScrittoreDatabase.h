#pragma once
// The storage writer: one thread of the database layer that runs, in the order they were handed
// over, the long durable writes the main loop must not wait for (the archive transfer's copies and
// deletes). The main thread hands a task over and goes on; it reads what the task changed only once
// SvoltoScrittore says the task is done.
//
// A task opens the connections it uses on the writer's thread and closes them there: a connection
// belongs to the thread that made it. A task never touches the station's globals, windows or error
// log; what it has to report it leaves in its own record for the main thread.
#include <QtGlobal>

#include <functional>

namespace platform::dao {

// Hands the task over; tasks run one at a time, in the order handed over. The number it returns
// names the task for SvoltoScrittore and AttendiScrittore.
// `gruppo` tags the task's kind for ProssimoDelGruppo (0: none).
quint64 AffidaScrittore(std::function<void()> compito, int gruppo = 0);
// On the writer's thread, from a task: true when the task next in the queue is of `gruppo`.
bool ProssimoDelGruppo(int gruppo);
// True when task `n` (and every task handed over before it) has ended; what it wrote is then
// visible to the caller.
bool SvoltoScrittore(quint64 n);
// Tasks handed over since the start of the run (tests: what a step of the station gave the writer).
quint64 AffidatiScrittore();
// Waits until task `n` has ended (0: every task handed over so far).
void AttendiScrittore(quint64 n = 0);
// Waits for every task handed over, then ends the thread (the end of the run, tests); the next
// task handed over starts it again.
void FermaScrittore();
// `f` runs on the writer's thread whenever the thread ends, after its last task: a connection a
// task keeps open between tasks is closed there (a connection belongs to the thread that made it,
// and the next thread is another one).
void AllaFineDelloScrittore(std::function<void()> f);

} // namespace platform::dao
