-- The empty card file: one table of cards, in stored (rowid) order.
-- A card is about 2 KB: 8 KB pages hold several, which halves the file and the walks.
PRAGMA page_size = 8192;
PRAGMA journal_mode = DELETE;
CREATE TABLE tietoa (Sana TEXT, Tietoa TEXT, "Tietolähde" TEXT, Kuva TEXT, Temp1 TEXT);
