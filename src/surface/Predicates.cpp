#include "surface/Predicates.h"

#include <cmath>
#include <cstddef>
#include <limits>

namespace qm {

namespace {

// Expansion arithmetic: a value is held exactly as a sum of doubles of increasing magnitude that do
// not overlap. Sums and products of two doubles are split into a rounded part and its exact error.

inline void TwoSum(double a, double b, double& sum, double& error)
{
    sum = a + b;
    const double bVirtual = sum - a;
    const double aVirtual = sum - bVirtual;
    error = (a - aVirtual) + (b - bVirtual);
}

inline void TwoDiff(double a, double b, double& difference, double& error)
{
    difference = a - b;
    const double bVirtual = a - difference;
    const double aVirtual = difference + bVirtual;
    error = (a - aVirtual) + (bVirtual - b);
}

inline void TwoProduct(double a, double b, double& product, double& error)
{
    product = a * b;
    error = std::fma(a, b, -product);
}

// h = e + f, zero components dropped; h has room for elength + flength components.
int ExpansionSum(int elength, const double* e, int flength, const double* f, double* h)
{
    int ei = 0;
    int fi = 0;
    int hlength = 0;
    double q = 0.0;
    auto next = [&]() {
        if (fi >= flength || (ei < elength && std::fabs(e[ei]) < std::fabs(f[fi])))
            return e[ei++];
        return f[fi++];
    };
    if (elength + flength == 0)
        return 0;
    q = next();
    while (ei < elength || fi < flength) {
        double sum = 0.0;
        double error = 0.0;
        TwoSum(q, next(), sum, error);
        if (error != 0.0)
            h[hlength++] = error;
        q = sum;
    }
    if (q != 0.0 || hlength == 0)
        h[hlength++] = q;
    return hlength;
}

// h = e * b, zero components dropped; h has room for 2 * elength components.
int ScaleExpansion(int elength, const double* e, double b, double* h)
{
    int hlength = 0;
    double q = 0.0;
    double error = 0.0;
    TwoProduct(e[0], b, q, error);
    if (error != 0.0)
        h[hlength++] = error;
    for (int i = 1; i < elength; ++i) {
        double product = 0.0;
        double productError = 0.0;
        TwoProduct(e[i], b, product, productError);
        double sum = 0.0;
        TwoSum(q, productError, sum, error);
        if (error != 0.0)
            h[hlength++] = error;
        TwoSum(product, sum, q, error);
        if (error != 0.0)
            h[hlength++] = error;
    }
    if (q != 0.0 || hlength == 0)
        h[hlength++] = q;
    return hlength;
}

// An exact value of bounded length on the stack.
template <int N>
struct Expansion {
    double component[static_cast<std::size_t>(N)];
    int length = 0;

    double Sign() const { return length == 0 ? 0.0 : component[length - 1]; }
};

template <int N>
Expansion<N> Difference(double a, double b)
{
    static_assert(N >= 2);
    Expansion<N> result;
    double difference = 0.0;
    double error = 0.0;
    TwoDiff(a, b, difference, error);
    if (error != 0.0)
        result.component[result.length++] = error;
    result.component[result.length++] = difference;
    return result;
}

template <int N, int M, int K>
Expansion<K> Sum(const Expansion<N>& e, const Expansion<M>& f)
{
    static_assert(K >= N + M);
    Expansion<K> result;
    result.length = ExpansionSum(e.length, e.component, f.length, f.component, result.component);
    return result;
}

template <int N>
Expansion<N> Negated(const Expansion<N>& e)
{
    Expansion<N> result;
    result.length = e.length;
    for (int i = 0; i < e.length; ++i)
        result.component[i] = -e.component[i];
    return result;
}

// e * f as the sum of e scaled by each component of f.
template <int N, int M, int K>
Expansion<K> Product(const Expansion<N>& e, const Expansion<M>& f)
{
    static_assert(K >= 2 * N * M);
    Expansion<K> result;
    double scaled[static_cast<std::size_t>(2 * N)];
    double merged[static_cast<std::size_t>(K)];
    for (int i = 0; i < f.length; ++i) {
        const int scaledLength = ScaleExpansion(e.length, e.component, f.component[i], scaled);
        const int length = ExpansionSum(result.length, result.component, scaledLength, scaled, merged);
        for (int j = 0; j < length; ++j)
            result.component[j] = merged[j];
        result.length = length;
    }
    return result;
}

// The lifted term (x² + y²) * (b × c) of the in-circle determinant, on exact differences.
Expansion<512> LiftedTerm(const Expansion<2>& x, const Expansion<2>& y, const Expansion<2>& bx,
                          const Expansion<2>& by, const Expansion<2>& cx, const Expansion<2>& cy)
{
    const auto cross = Sum<8, 8, 16>(Product<2, 2, 8>(bx, cy), Negated(Product<2, 2, 8>(cx, by)));
    const auto lift = Sum<8, 8, 16>(Product<2, 2, 8>(x, x), Product<2, 2, 8>(y, y));
    return Product<16, 16, 512>(lift, cross);
}

template <int N>
Expansion<2 * N> Scaled(const Expansion<N>& e, double b)
{
    Expansion<2 * N> result;
    result.length = ScaleExpansion(e.length, e.component, b, result.component);
    return result;
}

// The lifted term (x² + y²) * (b × c) on differences that are single doubles: the cross product
// scaled twice by each of x and y, which is shorter than a product of expansions.
Expansion<32> LiftedTermOfDoubles(double x, double y, double bx, double by, double cx, double cy)
{
    Expansion<2> left;
    Expansion<2> right;
    TwoProduct(bx, cy, left.component[1], left.component[0]);
    TwoProduct(cx, by, right.component[1], right.component[0]);
    left.length = right.length = 2;
    const auto cross = Sum<2, 2, 4>(left, Negated(right));
    return Sum<16, 16, 32>(Scaled(Scaled(cross, x), x), Scaled(Scaled(cross, y), y));
}

}  // namespace

double ExactOrient2d(double ax, double ay, double bx, double by, double cx, double cy)
{
    const auto acx = Difference<2>(ax, cx);
    const auto acy = Difference<2>(ay, cy);
    const auto bcx = Difference<2>(bx, cx);
    const auto bcy = Difference<2>(by, cy);
    const auto left = Product<2, 2, 8>(acx, bcy);
    const auto right = Product<2, 2, 8>(acy, bcx);
    const auto negatedRight = Negated(right);
    return Sum<8, 8, 16>(left, negatedRight).Sign();
}

double ExactInCircle(double ax, double ay, double bx, double by, double cx, double cy, double dx, double dy)
{
    const auto adx = Difference<2>(ax, dx);
    const auto ady = Difference<2>(ay, dy);
    const auto bdx = Difference<2>(bx, dx);
    const auto bdy = Difference<2>(by, dy);
    const auto cdx = Difference<2>(cx, dx);
    const auto cdy = Difference<2>(cy, dy);
    const bool differencesExact = adx.length == 1 && ady.length == 1 && bdx.length == 1 && bdy.length == 1 &&
                                  cdx.length == 1 && cdy.length == 1;
    if (differencesExact) {
        // The usual case (points near each other): each difference is one double.
        const double x[3] = {adx.component[0], bdx.component[0], cdx.component[0]};
        const double y[3] = {ady.component[0], bdy.component[0], cdy.component[0]};
        const auto a = LiftedTermOfDoubles(x[0], y[0], x[1], y[1], x[2], y[2]);
        const auto b = LiftedTermOfDoubles(x[1], y[1], x[2], y[2], x[0], y[0]);
        const auto c = LiftedTermOfDoubles(x[2], y[2], x[0], y[0], x[1], y[1]);
        return Sum<64, 32, 96>(Sum<32, 32, 64>(a, b), c).Sign();
    }
    const auto a = LiftedTerm(adx, ady, bdx, bdy, cdx, cdy);
    const auto b = LiftedTerm(bdx, bdy, cdx, cdy, adx, ady);
    const auto c = LiftedTerm(cdx, cdy, adx, ady, bdx, bdy);
    return Sum<1024, 512, 1536>(Sum<512, 512, 1024>(a, b), c).Sign();
}

}  // namespace qm
