#pragma once

// An older build stored a half of a surrogate pair that stood alone as the
// three bytes ED A0..BF 80..BF, in text that was otherwise UTF-8. Reading such
// text shows a replacement character for each of those bytes, so a statement
// that binds the text as read (deleting a category, deleting a user, changing
// a password) matched nothing. mendStoredText puts, in every such cell, those
// three bytes as the program shows them (three replacement characters) and
// leaves every other byte as it is; a cell that holds text of another
// encoding (GBK, Latin-1) is not what that build wrote and stays untouched.
// Runs on gConn; a table it cannot mend is left as it is.
void mendStoredText();
