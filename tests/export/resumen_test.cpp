// The summary report: its exact text, what counts, and its file.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>

#include "export/resumen.h"
#include "store/errores.h"
#include "tests/support/carpetas.h"
#include "tests/support/registros.h"

namespace tarvelo {
namespace {

using prueba::Hacerasignatura;
using prueba::Hacerprofesor;

const std::string kRegla = "---------------------------------\r\n";

// Takes the subject by value and returns the changed copy, so it can wrap Hacerasignatura inside
// an initializer list.
Asignatura Conhoras(Asignatura a, std::int32_t horas) {
  a.horassemanales = horas;
  return a;
}

struct Datos {
  std::vector<Profesor> profesores;
  std::vector<Asignatura> asignaturas;
};

// Four live teachers, two of them "Pérez, Ana" and "pérez, ana"; one without
// subjects; a free slot; a subject of no live teacher; a count of 3 digits.
Datos Escuela() {
  // Number 0 marks a record that is not live, even with its surname kept: neither this teacher nor
  // the 6 hours of "Del fantasma" may reach the report.
  Profesor fantasma = Hacerprofesor(u"Fantasma", u"Sin", 0);
  // The subjects that count add up to 5 + 4 + 3 + 120 + 2 = 134. The 7 hours of teacher 9, who has
  // no record, and the 6 of teacher 0 stay out of the total, and their groups get no line.
  return {{Hacerprofesor(u"P\u00E9rez", u"Ana", 1), Profesor(), Hacerprofesor(u"\u00C1lvarez", u"Luis", 2),
           Hacerprofesor(u"p\u00E9rez", u"ana", 3), Hacerprofesor(u"N\u00FA\u00F1ez", u"Eva", 4), fantasma},
          {Conhoras(Hacerasignatura(u"Matem\u00E1tica", 1, 1, 1, u"A"), 5),
           Conhoras(Hacerasignatura(u"Lengua", 1, 2, 2, u"B"), 4), Asignatura(),
           Conhoras(Hacerasignatura(u"Historia", 2, 1, 1, u"A"), 3),
           Conhoras(Hacerasignatura(u"F\u00EDsica", 2, 2, 10, u"1"), 120),
           Conhoras(Hacerasignatura(u"Qu\u00EDmica", 3, 1, 10, u"1"), 2),
           Conhoras(Hacerasignatura(u"Hu\u00E9rfana", 9, 1, 3, u"C"), 7),
           Conhoras(Hacerasignatura(u"Del fantasma", 0, 1, 4, u"D"), 6)}};
}

// Each list pads its labels to its own longest one and its hours to two places, which larger
// numbers overflow: 1° "A" has 5 + 3 = 8 hours and one blank more than 10° "1", whose 120 + 2 =
// 122 takes three digits. The two Pérez, equal to Compararnombres, stand in record order. The
// literal is split after \xF1 because the "e" that follows would be read as another hex digit.
const std::string kEsperado = kRegla + "HORAS SEMANALES DEL TURNO = 134\r\n" + kRegla + "\r\n" + kRegla +
                              "HORAS SEMANALES DE LOS GRUPOS\r\n" + kRegla + "\r\n" +
                              // "0" sorts before "°": year 10 comes first.
                              "10\xB0 \"1\" = 122\r\n"
                              "1\xB0 \"A\"  =  8\r\n"
                              "2\xB0 \"B\"  =  4\r\n"
                              "\r\n" +
                              kRegla + "HORAS SEMANALES DE LOS PROFESORES\r\n" + kRegla + "\r\n" +
                              "\xC1lvarez, Luis = 123\r\n"
                              "N\xFA\xF1" "ez, Eva    =  0\r\n"
                              "P\xE9rez, Ana    =  9\r\n"
                              "p\xE9rez, ana    =  2\r\n";

TEST(Resumen, TextoExactoConUnaLineaPorProfesorVivo) {
  const Datos d = Escuela();
  EXPECT_EQ(Textoderesumen(d.profesores, d.asignaturas), kEsperado);
}

TEST(Resumen, SinProfesoresVivosQuedanLosEncabezados) {
  const std::vector<Profesor> libres(2);
  const Datos d = Escuela();
  // The subjects are the same as in the full report, yet the total is 0 and no group is listed:
  // hours count only through a live teacher. The total is not padded to two places.
  EXPECT_EQ(Textoderesumen(libres, d.asignaturas),
            kRegla + "HORAS SEMANALES DEL TURNO = 0\r\n" + kRegla + "\r\n" + kRegla +
                "HORAS SEMANALES DE LOS GRUPOS\r\n" + kRegla + "\r\n\r\n" + kRegla +
                "HORAS SEMANALES DE LOS PROFESORES\r\n" + kRegla + "\r\n");
}

TEST(Resumen, CaracteresSinByteSeEscribenComoUnSignoYAlinean) {
  // The emoji is two UTF-16 units but must become one "?". That makes "?ucka, Ewa?" 11 characters
  // wide, so "Gil, Ana", with 8, gets three blanks of padding before the usual one; counting units
  // would give four.
  const std::vector<Profesor> p = {Hacerprofesor(u"\u0141ucka", u"Ewa\U0001F600", 1),
                                   Hacerprofesor(u"Gil", u"Ana", 2)};
  const std::string texto = Textoderesumen(p, {});
  EXPECT_NE(texto.find("Gil, Ana    =  0\r\n"), std::string::npos);
  EXPECT_NE(texto.find("?ucka, Ewa? =  0\r\n"), std::string::npos);
}

// The bounds of the characters the report's code has a byte for: a blank to
// "~", then the no-break space to "ÿ"; the controls (DEL, and U+0080 to
// U+009F among them) and anything above U+00FF are a "?".
TEST(Resumen, LosLimitesDeLosCaracteresConByte) {
  const struct {
    char16_t letra;
    char byte;
  } casos[] = {{u'\x1F', '?'},  {u' ', ' '},     {u'~', '~'},         {u'\x7F', '?'},
               {u'\x80', '?'},  {u'\x9F', '?'}, {u'\xA0', '\xA0'}, {u'\xFF', '\xFF'},
               {u'\u0100', '?'}};
  for (const auto& c : casos) {
    // Traces the character as a number, since several of these have no visible form.
    SCOPED_TRACE(int(c.letra));
    const std::vector<Profesor> p = {Hacerprofesor(std::u16string(u"Gil") + c.letra, u"Ana", 1)};
    EXPECT_NE(Textoderesumen(p, {}).find(std::string("Gil") + c.byte + ", Ana =  0\r\n"), std::string::npos);
  }
}

TEST(Resumen, GruposPorSuTextoYHorasGrandesEnteras) {
  // Two teachers' subjects of one label add up; "10" sorts before "2".
  const std::vector<Profesor> p = {Hacerprofesor(u"A", u"B", 1), Hacerprofesor(u"C", u"D", 2)};
  // The first two share a label, so their 1000 and 0 make one line. The four digits do not widen
  // the column: the other group still shows its 0 in two places.
  const std::vector<Asignatura> a = {Conhoras(Hacerasignatura(u"X", 1, 1, 3, u"2"), 1000),
                                     Conhoras(Hacerasignatura(u"Y", 2, 1, 3, u"2"), 0),
                                     Conhoras(Hacerasignatura(u"Z", 2, 2, 3, u"10"), 0)};
  const std::string texto = Textoderesumen(p, a);
  EXPECT_NE(texto.find("3\xB0 \"10\" =  0\r\n3\xB0 \"2\"  = 1000\r\n"), std::string::npos);
  EXPECT_NE(texto.find("HORAS SEMANALES DEL TURNO = 1000\r\n"), std::string::npos);
  // Hours a file may hold whatever they are: no sum wraps.
  const std::vector<Asignatura> enormes = {Conhoras(Hacerasignatura(u"X", 1, 1, 3, u"2"), 0x7FFFFFFF),
                                           Conhoras(Hacerasignatura(u"Y", 1, 2, 3, u"2"), 0x7FFFFFFF)};
  // Twice 2147483647 is 4294967294, more than a signed 32-bit sum can hold, so the hours have to
  // be added in a wider type.
  EXPECT_NE(Textoderesumen(p, enormes).find("= 4294967294\r\n"), std::string::npos);
}

TEST(Compararnombres, IgnoraMayusculasYOrdenaEnEspanol) {
  EXPECT_TRUE(Compararnombres(u"\u00C1lvarez, Luis", u"N\u00FA\u00F1ez, Eva"));
  // A surname written in small letters is not put after the capitalised ones.
  EXPECT_TRUE(Compararnombres(u"de la Torre, Ana", u"Gil, Luis"));
  EXPECT_FALSE(Compararnombres(u"Gil, Luis", u"de la Torre, Ana"));
  // Names that differ only in case are equal, so neither goes before the other. A sort needs this
  // to be false both ways round.
  EXPECT_FALSE(Compararnombres(u"P\u00E9rez, Ana", u"p\u00E9rez, ana"));
  EXPECT_FALSE(Compararnombres(u"p\u00E9rez, ana", u"P\u00E9rez, Ana"));
}

class Archivoderesumen : public prueba::ConEntorno {
 protected:
  // Initialized after the ConEntorno base is constructed. File names are appended directly, so the
  // path has to end in a slash.
  std::string carpeta = prueba::Carpetadedatos();
};

TEST_F(Archivoderesumen, SeReemplazaEntero) {
  // The old file is far longer than the report, so any tail left by writing over it in place would
  // show in the byte comparison.
  prueba::Escribirbytes(carpeta + "resumen.txt", std::vector<unsigned char>(20000, 'x'));
  const Datos d = Escuela();
  EXPECT_EQ(Generarresumen(carpeta, d.profesores, d.asignaturas), carpeta + "resumen.txt");
  EXPECT_EQ(prueba::Leerbytes(carpeta + "resumen.txt"),
            std::vector<unsigned char>(kEsperado.begin(), kEsperado.end()));
  // Only the owner may read or write the new file.
  EXPECT_EQ(prueba::Permisos(carpeta + "resumen.txt"), 0600u);
}

TEST_F(Archivoderesumen, UnFalloSeDiceYDejaElAnterior) {
  prueba::Escribirbytes(carpeta + "resumen.txt", {'v'});
  const Datos d = Escuela();
  // Going over the file size limit raises SIGXFSZ, which by default ends the process. With the
  // signal ignored, the write fails with an error instead, and Generarresumen can report it.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit antes{};
  getrlimit(RLIMIT_FSIZE, &antes);
  rlimit tope = antes;
  // The report is longer than 100 bytes, so it cannot be written whole. Only the soft limit is
  // lowered; the hard one keeps its value, so the process may raise the soft limit again
  // afterwards.
  tope.rlim_cur = 100;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tope), 0);
  std::u16string texto;
  try {
    Generarresumen(carpeta, d.profesores, d.asignaturas);
  } catch (const Error& e) {
    // The text is kept and compared later, once the limit and the signal are restored, so that no
    // check runs under the limit. If nothing is thrown, texto stays empty and the comparison
    // fails.
    texto = e.Texto();
  }
  setrlimit(RLIMIT_FSIZE, &antes);
  std::signal(SIGXFSZ, SIG_DFL);
  // The path is widened byte by byte, which gives the right text for an ASCII path.
  EXPECT_EQ(texto, u"Se produjo un error al intentar abrir el archivo:\n" +
                       std::u16string(carpeta.begin(), carpeta.end()) + u"resumen.txt");
  // The single byte written at the start must still be there: a failed report may not truncate or
  // replace the previous one.
  EXPECT_EQ(prueba::Leerbytes(carpeta + "resumen.txt"), std::vector<unsigned char>{'v'});
  // Without a data folder: the same, and nothing is written anywhere.
  EXPECT_THROW(Generarresumen("", d.profesores, d.asignaturas), Error);
  EXPECT_THROW(Generarresumen(carpeta + "falta/", d.profesores, d.asignaturas), Error);
}

}  // namespace
}  // namespace tarvelo
