#include "NaturalOrder.h"

namespace {

int sign(int value)
{
    return (value > 0) - (value < 0);
}

} // namespace

int naturalCompare(const QString& left, const QString& right)
{
    int i = 0;
    int j = 0;
    while (i < left.size() && j < right.size()) {
        if (left[i].isDigit() && right[j].isDigit()) {
            // Leading zeros carry no value; then the longer run is the larger
            // number, and runs of one length compare digit by digit.
            auto runEnd = [](const QString& text, int at) {
                while (at < text.size() && text[at].isDigit())
                    ++at;
                return at;
            };
            auto skipZeros = [](const QString& text, int at, int end) {
                while (at < end - 1 && text[at] == '0')
                    ++at;
                return at;
            };
            const auto leftEnd = runEnd(left, i);
            const auto rightEnd = runEnd(right, j);
            const auto leftStart = skipZeros(left, i, leftEnd);
            const auto rightStart = skipZeros(right, j, rightEnd);
            const auto leftLength = leftEnd - leftStart;
            const auto rightLength = rightEnd - rightStart;
            if (leftLength != rightLength)
                return sign(leftLength - rightLength);
            for (int k = 0; k < leftLength; ++k) {
                if (left[leftStart + k] != right[rightStart + k])
                    return sign(left[leftStart + k].unicode() - right[rightStart + k].unicode());
            }
            i = leftEnd;
            j = rightEnd;
            continue;
        }
        const auto a = left[i].toCaseFolded();
        const auto b = right[j].toCaseFolded();
        if (a != b)
            return sign(a.unicode() - b.unicode());
        ++i;
        ++j;
    }
    if (i < left.size() || j < right.size())
        return i < left.size() ? 1 : -1;
    return sign(QString::compare(left, right));
}
