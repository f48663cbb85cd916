#pragma once

// An older build stored each half of a surrogate pair on its own, as three
// bytes ED A0..BF 80..BF, in text that was otherwise UTF-8. Such bytes are no
// UTF-8: the program reads a replacement character for each of them, so two
// names that differed only in an emoji read alike, and a statement binding
// the text as read matched nothing. mendStoredText rewrites every such cell:
// a high half (ED A0..AF) followed at once by a low half (ED B0..BF) becomes
// the character the pair stands for, in UTF-8; any other half becomes the
// three replacement characters the program has always shown for it. Every
// other byte stays as it is, and a cell that holds text of another encoding
// (GBK, Latin-1) is not what that build wrote and stays untouched.
// Runs on gConn. All cells are written in one transaction: a failure on the
// way, a lock another program holds, or the program killed leaves the file as
// it was, to be mended at the next start; a table it cannot read is left as
// it is.
void mendStoredText();
