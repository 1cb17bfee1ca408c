#pragma once

// Enter and Escape as answers in the desktop's dialogs. With the full menu a dialog takes
// Escape as its "Cancel" and Enter as its "OK"; without it they keep their plain meaning.

enum class TDialogAnswer { None, Ok, Cancel };

// The answer a typed character gives a dialog: Ok for a carriage return, Cancel for Escape,
// None for every other character and for both without the full menu.
TDialogAnswer DialogAnswerOf(char32_t key);
