// What both compilers take.
template <class F>
int Llamar(F f) {
  return f(1);
}

int Bueno() {
  const int r = Llamar([](int n) {
    const int e = n + 1;
    return e;
  });
  return r;
}
