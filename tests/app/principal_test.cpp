// The top-level handlers: for each kind of failure that escapes the start,
// what the user sees, what the log gets (and in which order), the exit code.
#include <gtest/gtest.h>

#include <stdexcept>

#include "app/TFEdit.h"
#include "app/principal.h"
#include "platform/dialogos.h"
#include "platform/excepciones.h"
#include "store/errores.h"
#include "store/fechahora.h"
#include "store/protegidos.h"
#include "tests/app/datos.h"

namespace {

// Records each box and how long the log was when it was shown.
class Grabadora : public plataforma::Dialogos {
 public:
  // Installs this object as the dialog service by address, and the destructor sets the service
  // back to null, so one recorder must be gone before the next is built; overlapping lives would
  // leave the later one uninstalled.
  explicit Grabadora(std::string log_) : log(std::move(log_)) {
    plataforma::Establecerservicio(this);
  }
  ~Grabadora() override { plataforma::Establecerservicio(nullptr); }
  // Reads the log's size while the handler is still inside the call. A size of 0 therefore means
  // the line had not been written when the box came up.
  plataforma::Respuesta Mensaje(const plataforma::Cuadrodemensaje& c) override {
    cuadros.push_back(c);
    largodellog.push_back(prueba::Leerbytes(log).size());
    return plataforma::Respuesta::aceptar;
  }
  // The top level must report through Mensaje alone, so a call to either of these two message
  // functions fails the running test.
  void Mostrarmensaje(const std::u16string&) override { ADD_FAILURE(); }
  void Aviso(QWidget*, const std::u16string&, const std::u16string&) override { ADD_FAILURE(); }
  std::optional<std::string> Abrirarchivo(const plataforma::Dialogodearchivo&) override {
    return std::nullopt;
  }
  std::optional<std::string> Guardararchivo(const plataforma::Dialogodearchivo&) override {
    return std::nullopt;
  }
  std::string log;
  std::vector<plataforma::Cuadrodemensaje> cuadros;
  std::vector<std::size_t> largodellog;
};

class Principal : public prueba::ConEntorno {
 protected:
  void SetUp() override {
    // The log line carries local time, so the zone is fixed and tzset makes the C library reread
    // it; otherwise the expected 14:05:09 would shift with the machine's zone.
    setenv("TZ", "UTC", 1);
    tzset();
    tarvelo::Establecerreloj([] { return std::time_t(1797429909); });  // 16/12/2026 14:05:09
    datos = prueba::Carpetadedatos();
  }
  void TearDown() override { tarvelo::Establecerreloj({}); }
  std::string Log() {
    auto b = prueba::Leerbytes(datos + "Tarvelo_Log.log");
    return std::string(b.begin(), b.end());
  }
  std::string datos;
};

struct Caso {
  const char* nombre;
  // Must leave by throwing: the lambda in the test returns 0 after it, which would fail the check
  // for exit code 1.
  std::function<void()> lanzar;
  const char16_t* titulo;    // nullptr: no box
  const char16_t* texto;
  bool modalsistema;
  // Raw bytes, one per accented letter: "Índice" starts with \xCD. The literal is split after \xF1
  // because the "ad" that follows would be read as more hex digits. The full stop added in the box
  // is not added here.
  const char* log;           // the line after the date
  // Has no effect in a row without a box, since the loop moves on before comparing it.
  bool logantesdelcuadro;
};

TEST_F(Principal, TablaDeManejadores) {
  const Caso casos[] = {
      {"cadena", [] { throw u"No hay disco"; }, u"Excepción", u"No hay disco", true,
       "No hay disco", true},
      {"Error de cadena",
       [] {
         throw tarvelo::Error{u"No es posible crear el directorio de datos",
                              tarvelo::Error::Forma::cadena};
       },
       u"Excepción", u"No es posible crear el directorio de datos", true,
       "No es posible crear el directorio de datos", true},
      {"Excepcion", [] { throw tarvelo::Error{u"Índice dañado"}; }, u"Tarvelo",
       u"Índice dañado.", false, "\xCDndice da\xF1" "ado", false},
      {"Excepcion con punto", [] { throw tarvelo::Error{u"Fin."}; }, u"Tarvelo", u"Fin.",
       false, "Fin.", false},
      {"runtime_error", [] { throw std::runtime_error("x"); }, u"Tarvelo", u"Excepción. Sale.",
       false, "Excepci\xF3n. Sale.", false},
      {"entero", [] { throw 7; }, u"Tarvelo", u"Excepción. Sale.", false, "Excepci\xF3n. Sale.",
       false},
      {"interrumpido",
       [] { throw tarvelo::Error{u"Error de lectura.", tarvelo::Error::Forma::mostrada}; }, nullptr,
       nullptr,
       false, "Error de lectura.", false},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    // Each case starts without a log, so the comparison below can demand exactly one line and a
    // size above 0 can only come from this case.
    std::remove((datos + "Tarvelo_Log.log").c_str());
    Grabadora grabadora(datos + "Tarvelo_Log.log");
    EXPECT_EQ(Ejecutarprincipal([&] {
                caso.lanzar();
                return 0;
              }),
              1);
    EXPECT_EQ(Log(), std::string("16/12/2026 14:05:09 - ") + caso.log + "\r\n");
    if (!caso.titulo) {
      EXPECT_TRUE(grabadora.cuadros.empty());
      continue;
    }
    // ASSERT rather than EXPECT: it leaves the test when the count is wrong, before cuadros[0] is
    // read.
    ASSERT_EQ(grabadora.cuadros.size(), 1u);
    const plataforma::Cuadrodemensaje& c = grabadora.cuadros[0];
    EXPECT_EQ(c.titulo, caso.titulo);
    EXPECT_EQ(c.texto, caso.texto);
    EXPECT_EQ(c.propietario, nullptr);
    EXPECT_EQ(c.icono, plataforma::Icono::error);
    EXPECT_EQ(c.botones, plataforma::Botones::aceptar);
    EXPECT_EQ(c.modalsistema, caso.modalsistema);
    // For a thrown string the size is already above 0, as the log comes first; for "Fin." it is
    // still 0, as the box comes first.
    EXPECT_EQ(grabadora.largodellog[0] > 0, caso.logantesdelcuadro);
  }
}

TEST_F(Principal, UnFinNormalDaCeroYNoEscribeNada) {
  Grabadora grabadora(datos + "Tarvelo_Log.log");
  EXPECT_EQ(Ejecutarprincipal([] { return 0; }), 0);
  EXPECT_TRUE(grabadora.cuadros.empty());
  EXPECT_EQ(Log(), "");
}

TEST_F(Principal, SinCarpetaDeDatosNoHayLog) {
  Grabadora grabadora(datos + "Tarvelo_Log.log");
  // std::remove deletes a directory only while it is empty, so this has to run before anything
  // writes a log there.
  std::remove((datos).c_str());  // the folder is empty: it goes
  // The body only throws, so without "-> int" the lambda's return type would be deduced as void.
  EXPECT_EQ(Ejecutarprincipal([]() -> int {
              throw tarvelo::Error{u"No es posible crear el directorio de datos",
                                   tarvelo::Error::Forma::cadena};
            }),
            1);
  EXPECT_EQ(grabadora.cuadros.size(), 1u);
  // The failed log write must not bring the folder back, while the box is still shown once.
  EXPECT_FALSE(prueba::Existe(datos));
}

// The standard display's "." rule, as the top level shows an error.
TEST(Puntofinal, Regla) {
  // Letters, digits and "?" gain a full stop, so "¿Seguro?" becomes "¿Seguro?."; endings such as
  // "!", "-", a space or ")" stay as they are, and so does an empty text.
  const std::pair<const char16_t*, const char16_t*> casos[] = {
      {u"Fallo", u"Fallo."},    {u"Fin.", u"Fin."},          {u"¡Ya!", u"¡Ya!"},
      {u"a-", u"a-"},           {u"a ", u"a "},              {u"¿Seguro?", u"¿Seguro?."},
      {u"", u""},               {u"3", u"3."},               {u"(x)", u"(x)"},
      {u"ñ", u"ñ."}};
  for (auto [texto, esperado] : casos) EXPECT_EQ(plataforma::Conpuntofinal(texto), esperado);
}

}  // namespace
