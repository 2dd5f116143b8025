"""Number and row formatting of the sample driver's NC dialect."""


# A value under half a thousandth below zero rounds to "-0.000": the same point written from
# a residue of the other sign would read "0.000", and one sheet would give two programs.
NEGATIVE_ZERO = "-0.000"
ZERO = "0.000"


def num(value):
    """A coordinate or real value: three decimals, free of the locale ('%' formatting), never
    "-0.000"."""
    text = "%.3f" % value
    return ZERO if text == NEGATIVE_ZERO else text


def unsigned_zeros(text):
    """A row of numbers written with three decimals, each "-0.000" in it written "0.000" (no
    other number of three decimals holds that text)."""
    return text.replace(NEGATIVE_ZERO, ZERO)


def xy(x, y):
    return unsigned_zeros("X%.3f Y%.3f" % (x, y))


def value(data_type, int_value, double_value, text_value, bool_value):
    """A typed NC or condition value as the dialect writes it; None for a text value."""
    if data_type == 1:
        return "%d" % int_value
    if data_type == 2:
        return "%d" % bool_value
    if data_type == 3:
        return num(double_value)
    return None
