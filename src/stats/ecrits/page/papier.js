// Colours on paper: the printed key fills each cell with its value's
// colour, as the SVG strip does, but a photocopy in greyscale keeps only
// luminance, and the map's light end (viridis' yellow, #fde725) stands at
// 1.26:1 on white paper: photocopied, its cells fade into the paper. Each
// fill is darkened here, its hue kept, until it keeps CONTRASTE_PAPIER
// against white (#fde725 printed #837813, 4.51:1), and the ink on it is
// white, which keeps as much against it. Pure.

// WCAG 2.1's ratio for text, which the printed cells and marks keep
// against white.
export const CONTRASTE_PAPIER = 4.5;

/**
 * The relative luminance of `hex` ("#rrggbb"), as WCAG 2.1 defines it.
 * @param {string} hex
 */
export function luminance(hex) {
  const canal = (/** @type {number} */ k) => {
    const c = parseInt(hex.slice(1 + 2 * k, 3 + 2 * k), 16) / 255;
    return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
  };
  return 0.2126 * canal(0) + 0.7152 * canal(1) + 0.0722 * canal(2);
}

/**
 * The contrast ratio of two colours ("#rrggbb"), from 1 to 21.
 * @param {string} a
 * @param {string} b
 */
export function contraste(a, b) {
  const [x, y] = [luminance(a), luminance(b)];
  return (Math.max(x, y) + 0.05) / (Math.min(x, y) + 0.05);
}

/**
 * `hex` mixed towards black by the fraction t of 0 to 255 (0 leaves it).
 * @param {string} hex
 * @param {number} t
 */
function assombri(hex, t) {
  let s = "#";
  for (let k = 0; k < 3; ++k) {
    const c = parseInt(hex.slice(1 + 2 * k, 3 + 2 * k), 16);
    s += Math.round((c * (255 - t)) / 255).toString(16).padStart(2, "0");
  }
  return s;
}

/**
 * The fill a cell of colour `hex` ("#rrggbb") is printed in: `hex` itself
 * where it keeps CONTRASTE_PAPIER against white, else the lightest mix of
 * it towards black that does (at most 255 steps of 1/255). White ink
 * keeps as much on it.
 * @param {string} hex
 */
export function fondImprime(hex) {
  let t = 0;
  while (t < 255 && contraste(assombri(hex, t), "#ffffff") < CONTRASTE_PAPIER) ++t;
  return assombri(hex, t);
}
