"""How far apart two colours look, for the tests that hold the page's
colours apart (tests/e2e/page_acces.py): sRGB to CIELAB under the D65
white (IEC 61966-2-1's transfer curve and matrix, CIE 15's L*a*b*), the
CIEDE2000 colour difference (CIE 142-2001, as Sharma, Wu and Dalal,
"The CIEDE2000 color-difference formula: implementation notes,
supplementary test data, and mathematical observations", 2005, write it
out), and the WCAG 2.1 relative luminance and contrast ratio. The
standard library only.

verifier_formule() holds the difference to pairs of that paper's table of
test data before a test trusts it.
"""

import math

# The D65 white of sRGB, X and Z for Y = 1.
BLANC_D65 = (0.95047, 1.0, 1.08883)
# sRGB's linear RGB to CIE XYZ.
MATRICE_XYZ = ((0.4124564, 0.3575761, 0.1804375),
               (0.2126729, 0.7151522, 0.0721750),
               (0.0193339, 0.1191920, 0.9503041))


def lineaire(c):
    """An sRGB channel of 0 to 255, linear, from 0 to 1."""
    v = c / 255
    return v / 12.92 if v <= 0.04045 else ((v + 0.055) / 1.055) ** 2.4


def lab(rgb):
    """(L*, a*, b*) of an sRGB colour (r, g, b), each of 0 to 255."""
    l = [lineaire(c) for c in rgb[:3]]
    xyz = [sum(m * c for m, c in zip(ligne, l)) for ligne in MATRICE_XYZ]
    delta = 6 / 29

    def f(t):
        return t ** (1 / 3) if t > delta ** 3 else t / (3 * delta ** 2) + 4 / 29
    fx, fy, fz = (f(v / n) for v, n in zip(xyz, BLANC_D65))
    return 116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)


def delta_e00(lab1, lab2):
    """The CIEDE2000 difference of two CIELAB colours (kL = kC = kH = 1)."""
    (L1, a1, b1), (L2, a2, b2) = lab1, lab2
    moyenne_c = (math.hypot(a1, b1) + math.hypot(a2, b2)) / 2
    g = 0.5 * (1 - math.sqrt(moyenne_c ** 7 / (moyenne_c ** 7 + 25 ** 7)))
    a1p, a2p = (1 + g) * a1, (1 + g) * a2
    c1p, c2p = math.hypot(a1p, b1), math.hypot(a2p, b2)

    def teinte(a, b):
        return 0.0 if a == 0 and b == 0 else math.degrees(math.atan2(b, a)) % 360
    h1p, h2p = teinte(a1p, b1), teinte(a2p, b2)
    dlp, dcp = L2 - L1, c2p - c1p
    if c1p * c2p == 0:
        dhp = 0.0
    else:
        dhp = h2p - h1p
        if dhp > 180:
            dhp -= 360
        elif dhp < -180:
            dhp += 360
    dgrand_hp = 2 * math.sqrt(c1p * c2p) * math.sin(math.radians(dhp / 2))
    lm, cm = (L1 + L2) / 2, (c1p + c2p) / 2
    if c1p * c2p == 0:
        hm = h1p + h2p
    elif abs(h1p - h2p) <= 180:
        hm = (h1p + h2p) / 2
    elif h1p + h2p < 360:
        hm = (h1p + h2p + 360) / 2
    else:
        hm = (h1p + h2p - 360) / 2
    t = (1 - 0.17 * math.cos(math.radians(hm - 30))
         + 0.24 * math.cos(math.radians(2 * hm))
         + 0.32 * math.cos(math.radians(3 * hm + 6))
         - 0.20 * math.cos(math.radians(4 * hm - 63)))
    dtheta = 30 * math.exp(-(((hm - 275) / 25) ** 2))
    rc = 2 * math.sqrt(cm ** 7 / (cm ** 7 + 25 ** 7))
    sl = 1 + 0.015 * (lm - 50) ** 2 / math.sqrt(20 + (lm - 50) ** 2)
    sc = 1 + 0.045 * cm
    sh = 1 + 0.015 * cm * t
    rt = -math.sin(math.radians(2 * dtheta)) * rc
    return math.sqrt((dlp / sl) ** 2 + (dcp / sc) ** 2 + (dgrand_hp / sh) ** 2
                     + rt * (dcp / sc) * (dgrand_hp / sh))


def ecart(rgb1, rgb2):
    """The CIEDE2000 difference of two sRGB colours."""
    return delta_e00(lab(rgb1), lab(rgb2))


def luminance(rgb):
    """WCAG 2.1's relative luminance of an sRGB colour."""
    l = [v / 12.92 if v <= 0.03928 else ((v + 0.055) / 1.055) ** 2.4
         for v in (c / 255 for c in rgb[:3])]
    return 0.2126 * l[0] + 0.7152 * l[1] + 0.0722 * l[2]


def contraste(rgb1, rgb2):
    """WCAG 2.1's contrast ratio of two sRGB colours, 1 to 21."""
    x, y = sorted((luminance(rgb1), luminance(rgb2)), reverse=True)
    return (x + 0.05) / (y + 0.05)


# Pairs of Sharma, Wu and Dalal's table of test data and their ΔE00, to
# four decimals: a blue pair, a neutral against a colour, pairs whose
# hues' mean is taken across 0° (either way round, by the last digit of
# b*), large differences, pairs of measured samples, dark and near-neutral.
PAIRES_PUBLIEES = [
    ((50.0, 2.6772, -79.7751), (50.0, 0.0, -82.7485), 2.0425),
    ((50.0, 0.0, 0.0), (50.0, -1.0, 2.0), 2.3669),
    ((50.0, 2.49, -0.001), (50.0, -2.49, 0.0009), 7.1792),
    ((50.0, 2.49, -0.001), (50.0, -2.49, 0.0011), 7.2195),
    ((50.0, -0.001, 2.49), (50.0, 0.0009, -2.49), 4.8045),
    ((50.0, 2.5, 0.0), (73.0, 25.0, -18.0), 27.1492),
    ((50.0, 2.5, 0.0), (61.0, -5.0, 29.0), 22.8977),
    ((50.0, 2.5, 0.0), (56.0, -27.0, -3.0), 31.9030),
    ((50.0, 2.5, 0.0), (58.0, 24.0, 15.0), 19.4535),
    ((60.2574, -34.0099, 36.2677), (60.4626, -34.1751, 39.4387), 1.2644),
    ((90.9257, -0.5406, -0.9208), (88.6381, -0.8985, -0.7239), 1.5381),
    ((2.0776, 0.0795, -1.1350), (0.9033, -0.0636, -0.5514), 0.9082),
    ((6.7747, -0.2908, -2.4247), (5.8714, -0.0985, -2.2286), 0.6377),
]


# sRGB colours and their CIELAB coordinates under D65, as colour
# calculators publish them (to three decimals).
LAB_PUBLIES = [((255, 255, 255), (100.0, 0.0, 0.0)),
               ((255, 0, 0), (53.241, 80.092, 67.203)),
               ((0, 0, 255), (32.297, 79.188, -107.860)),
               ((128, 128, 128), (53.585, 0.0, 0.0))]


def verifier_formule():
    """None where lab and delta_e00 give the published colours'
    coordinates and pairs' differences; else what they give instead."""
    for rgb, voulu in LAB_PUBLIES:
        if any(abs(x - y) > 1e-3 for x, y in zip(lab(rgb), voulu)):
            return f"CIELAB of {rgb} = {lab(rgb)}, published {voulu}"
    for a, b, voulu in PAIRES_PUBLIEES:
        for x, y in ((a, b), (b, a)):
            if abs(delta_e00(x, y) - voulu) > 5e-5:
                return f"ΔE00{x}{y} = {delta_e00(x, y):.4f}, published {voulu}"
    return None
