-- The template store shipped with the program.
PRAGMA journal_mode = DELETE;
CREATE TABLE Mallit (MallinNimi TEXT, OtsikkoMalli TEXT, TietoMalli TEXT, "TietolähdeMalli" TEXT);
INSERT INTO Mallit VALUES ('Zazevadezirozo',
  '{\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fswiss Sans;}}{\colortbl;\red0\green0\blue128;}\pard\plain\f0\fs24\b\cf1 Otsikko}',
  '{\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fswiss Sans;}}\pard\plain\f0\fs20 Kirjoita t\u228?h\u228?n kortin teksti.}',
  '{\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fswiss Sans;}}\pard\plain\f0\fs16\i L\u228?hde}');
INSERT INTO Mallit VALUES ('Kirja',
  '{\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fswiss Sans;}}\pard\plain\f0\fs24\b Kirjan nimi}',
  '{\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fswiss Sans;}}\pard\plain\f0\fs20\b Kirjailija:\b0  \par\b Julkaistu:\b0  \par\b Kustantaja:\b0  \par\b ISBN:\b0  \par\par\b Tiivistelm\u228?:\b0  \par}',
  '{\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fswiss Sans;}}\pard\plain\f0\fs16\i Kirjasto / oma hylly}');
INSERT INTO Mallit VALUES ('Resepti',
  '{\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fswiss Sans;}}{\colortbl;\red128\green0\blue0;}\pard\plain\f0\fs24\b\cf1 Ruokalaji}',
  '{\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fswiss Sans;}}\pard\plain\f0\fs20\b Annoksia:\b0  \par\par\b Ainekset:\b0\par - \par - \par\par\b Valmistus:\b0\par 1. \par 2. \par}',
  '{\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fswiss Sans;}}\pard\plain\f0\fs16\i L\u228?hde: }');
INSERT INTO Mallit VALUES ('Osoite',
  '{\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fswiss Sans;}}\pard\plain\f0\fs24\b Sukunimi, Etunimi}',
  '{\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fswiss Sans;}}\pard\plain\f0\fs20\b Katuosoite:\b0  \par\b Postinumero ja -toimipaikka:\b0  \par\b Puhelin:\b0  \par\b S\u228?hk\u246?posti:\b0  \par\b Syntym\u228?p\u228?iv\u228?:\b0  \par}',
  '{\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fswiss Sans;}}\pard\plain\f0\fs16\i P\u228?ivitetty: }');
INSERT INTO Mallit VALUES ('Muistiinpano',
  '{\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fswiss Sans;}}\pard\plain\f0\fs24\b Aihe}',
  '{\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fswiss Sans;}}\pard\plain\f0\fs20 }',
  '{\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fswiss Sans;}}\pard\plain\f0\fs16\i P\u228?iv\u228?ys: }');
