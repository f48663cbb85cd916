#pragma once

// A file written before every box kept to whole characters can hold text whose
// bytes are not UTF-8: half of a surrogate pair, encoded on its own. Reading
// such text gives a replacement character in place of the broken bytes, so a
// statement that binds the name as read (deleting a category, deleting a user,
// changing a password) matches nothing. mendStoredText puts, in every such
// cell, the text as the program reads and shows it, so the file then holds
// valid UTF-8 only and every name and category can be found again. Runs on
// gConn; a table it cannot mend is left as it is.
void mendStoredText();
