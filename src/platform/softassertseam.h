#pragma once
// The soft assert's seam, in plain C++ so that a test program's shared main
// can set it without Qt: tests make every report a failure of the case that
// triggered it, so that a report cannot pass unseen.
namespace qv::softassert_seams {

// Called with every report after it is logged, from the thread that failed.
using Observer = void (*)(const char *what, const char *file, int line);
// Sets the observer (nullptr for none) and gives back the one before.
Observer setObserver(Observer observer);

} // namespace qv::softassert_seams
