// What the subject page tells of each refused check.
#include "entry/validacion.h"

namespace tarvelo {

// The notices are function statics, so the reference returned stays good until the program ends
// and a caller may keep it without copying.
const Avisodevalidacion& Avisode(Comprobacion c) {
  static const Avisodevalidacion kNinguno{u"", u"", Foco::ninguno};
  // Foco has no value for a teacher control, so the focus is left alone here.
  static const Avisodevalidacion kProfesor{
      u"Se debe indicar a qué profesor pertenece esta nueva asignatura.", u"Nueva Asignatura",
      Foco::ninguno};
  // The name is trimmed before it is tested, so one made of blanks alone ends here too.
  static const Avisodevalidacion kNombre{u"Se debe escribir el nombre de esta nueva asignatura.",
                                         u"Nombre de la asignatura", Foco::nombre};
  // Serves a year that is written but out of range as well as an empty one: 0 and 100 both get
  // this text.
  static const Avisodevalidacion kAnio{
      u"El nombre de un grupo está formado por el \"Año\" (valor numérico) y la \"División\", y "
      u"ninguno de los dos puede quedar en blanco.",
      u"Año", Foco::anio};
  // Only for an empty text. The division is not trimmed, so a single blank passes this check and
  // is judged later by Comprobargrupo.
  static const Avisodevalidacion kDivisionvacia{
      u"Debe escribir la división donde se dictará esta asignatura.", u"División", Foco::division};
  // Division "27" gets this notice, since the bound is checked before the hours; kDivisionnumero
  // belongs to the later check of the group code.
  static const Avisodevalidacion kDivisionmayor{
      u"El número ingresado para esta división no puede ser mayor que 26.", u"División",
      Foco::division};
  static const Avisodevalidacion kHoras{u"No ha ingresado un número de horas semanales válido.",
                                        u"Horas Semanales", Foco::horas};
  static const Avisodevalidacion kMaximo{
      u"Debe ingresar un número máximo de horas de clase consecutivas.",
      u"Cantidad máxima de horas consecutivas", Foco::maximo};
  // The bound is kHoras, the periods of one day: a maximum equal to it passes and one more is
  // refused.
  static const Avisodevalidacion kMaximomayor{
      u"La cantidad máxima de horas de clase consecutivas no puede ser superior a la cantidad de "
      u"horas en el turno.",
      u"Cantidad máxima de horas consecutivas", Foco::maximo};
  static const Avisodevalidacion kSinhoras{
      u"Horas Disponibles de la asignatura\r\n\r\nPara ingresar las Horas Disponibles de esta "
      u"asignatura, pulse el botón \"Ingresar horas disponibles\" e indíquelas tildando las "
      u"casillas correspondientes.",
      u"Horas Disponibles", Foco::ninguno};
  // Four weekly hours with three ticked boxes end here; with four boxes the count is enough and
  // the fit is tried next.
  static const Avisodevalidacion kInsuficientes{
      u"El número de horas disponibles de esta asignatura es menor que su número de horas "
      u"semanales.\r\nIngrese alguna hora disponible más.",
      u"Horas Disponibles Insuficientes", Foco::ninguno};
  // Enough boxes can still be too few days: four weekly hours at most two a day cannot be laid
  // when all the ticked boxes are on one day.
  static const Avisodevalidacion kAjuste{
      u"La cantidad de horas disponibles que ha indicado para esta asignatura es suficiente; pero "
      u"el número máximo de horas de clases consecutivas (Máx. Diaria), junto con el tipo de "
      u"contigüidad seleccionada, no permitirán ordenarla.",
      u"Horas Disponibles", Foco::ninguno};
  // This notice and the next two come from Comprobargrupo, which runs after the hours have passed,
  // so the focus goes back to an edit well before the boxes.
  static const Avisodevalidacion kDivisioncero{u"La división debe ser un número mayor que cero.",
                                               u"División", Foco::division};
  static const Avisodevalidacion kDivisionletra{
      u"El nombre de la división sólo acepta una única letra o un número mayor que cero.",
      u"División", Foco::division};
  static const Avisodevalidacion kDivisionnumero{
      u"La división de este grupo debe ser una letra o un número comprendido entre \"1\" y "
      u"\"26\".",
      u"División", Foco::division};
  // Differs from kProfesor: here the page has a teacher number, but the tree has no selected node
  // or the node is a shift (level 0).
  static const Avisodevalidacion kSeleccion{
      u"Antes de ingresar una nueva asignatura, debe indicar a qué profesor pertenece.",
      u"Profesor", Foco::ninguno};
  // Comprobarpagina never returns this one; it stands for an analysis over the whole table that
  // leaves no slot free. It shares its title with kInsuficientes, so only the text tells them
  // apart.
  static const Avisodevalidacion kAnalisis{
      u"Aunque los datos individuales no son incompatibles, un análisis global indica que no será "
      u"posible organizar esta asignatura.",
      u"Horas Disponibles Insuficientes", Foco::ninguno};
  // There is no default label, so a compiler that warns of unhandled enumerators will point at a
  // new Comprobacion left without a notice.
  switch (c) {
    case Comprobacion::profesor: return kProfesor;
    case Comprobacion::nombre: return kNombre;
    case Comprobacion::anio: return kAnio;
    case Comprobacion::divisionvacia: return kDivisionvacia;
    case Comprobacion::divisionmayor: return kDivisionmayor;
    case Comprobacion::horassemanales: return kHoras;
    case Comprobacion::maximodiario: return kMaximo;
    case Comprobacion::maximodiariomayor: return kMaximomayor;
    case Comprobacion::sinhoras: return kSinhoras;
    case Comprobacion::horasinsuficientes: return kInsuficientes;
    case Comprobacion::ajuste: return kAjuste;
    case Comprobacion::divisioncero: return kDivisioncero;
    case Comprobacion::divisionletra: return kDivisionletra;
    case Comprobacion::divisionnumero: return kDivisionnumero;
    case Comprobacion::seleccion: return kSeleccion;
    case Comprobacion::analisisglobal: return kAnalisis;
    case Comprobacion::ninguna:
    case Comprobacion::cambio: break;  // no notice: the user answered the question
  }
  return kNinguno;
}

}  // namespace tarvelo
