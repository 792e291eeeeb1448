/*
 * Corrects C++'s truncation toward zero where a floor is wanted, and finds primes by trial
 * division.
 */
#include "generation/MathUtility.h"

#include <cmath>

#include "engine/core/Random.h"

namespace Kestrovan {

int MathUtility::PositiveModulo(int a, int n) {
    int r = a % n;
    // The remainder takes the sign of a: -3 % 16 is -3, raised here to 13.
    if (r < 0) r += n;
    return r;
}

float MathUtility::FractionalPart(float x) {
    return x - std::trunc(x);
}

int MathUtility::FloorToInt(double x) {
    const int t = static_cast<int>(x);
    // The cast turns -2.5 into -2, lowered here to -3; -2.0 stays. x must fit an int.
    return x < t ? t - 1 : t;
}

bool MathUtility::CoinFlip(engine::Random& random) {
    return random.Range(0.0f, 1.0f) < 0.5f;
}

float MathUtility::RandomAround(float centre, float spread, engine::Random& random) {
    return random.Range(centre - spread, centre + spread);
}

float MathUtility::MoveByFraction(float from, float to, float fraction) {
    const float sign = from > to ? -1.0f : 1.0f;
    return from + sign * std::fabs(from - to) * fraction;
}

bool MathUtility::IsPrime(int n) {
    if (n <= 1) return false;
    if (n % 2 == 0) return n == 2;
    const float root = std::sqrt(static_cast<float>(n));
    for (int i = 3;; i += 2) {
        // The divisor equal to the root is still tried: for 25, 5 < 5 is false, and 25 % 5 then
        // rejects it.
        if (static_cast<int>(root + 0.5f) < i) return true;
        if (n % i == 0) return false;
    }
}

int MathUtility::NextPrime(int n) {
    int a = n + 1;
    while (!IsPrime(a)) ++a;
    return a;
}

}  // namespace Kestrovan
