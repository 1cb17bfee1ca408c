#pragma once

// How long the loop waits, in milliseconds of real time, for what it asks beside itself (a
// folder's listing, a volume's figures) before it goes on without the answer, which then
// comes as a message of its own. Short enough that the desktop never seems to stall; tests on
// a loaded machine lengthen it, so that what answers at all is never late.
inline int AnswerGraceMs = 50;
