-- The empty card file: one table of cards, in stored (rowid) order.
PRAGMA journal_mode = DELETE;
CREATE TABLE tietoa (Sana TEXT, Tietoa TEXT, "Tietolähde" TEXT, Kuva TEXT, Temp1 TEXT);
