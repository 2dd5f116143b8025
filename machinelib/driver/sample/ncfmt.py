"""Number and row formatting of the sample driver's NC dialect."""


def num(value):
    """A coordinate or real value: three decimals, free of the locale ('%' formatting)."""
    return "%.3f" % value


def xy(x, y):
    return "X%.3f Y%.3f" % (x, y)


def value(data_type, int_value, double_value, text_value, bool_value):
    """A typed NC or condition value as the dialect writes it; None for a text value."""
    if data_type == 1:
        return "%d" % int_value
    if data_type == 2:
        return "%d" % bool_value
    if data_type == 3:
        return num(double_value)
    return None
