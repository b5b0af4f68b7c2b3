'use strict';
// Reads a source day by day and gathers its lunar years: the solar day each lunar year begins on
// and the months in order (number, leap, length).

const DAY_MS = 86400000;

function* solarDays(fromYear, toYear) {
  for (let t = Date.UTC(fromYear, 0, 1); t < Date.UTC(toYear + 1, 0, 1); t += DAY_MS) {
    const date = new Date(t);
    yield { y: date.getUTCFullYear(), m: date.getUTCMonth() + 1, d: date.getUTCDate() };
  }
}

function iso({ y, m, d }) {
  return `${String(y).padStart(4, '0')}-${String(m).padStart(2, '0')}-${String(d).padStart(2, '0')}`;
}

// Returns Map(lunar year -> { start: solar day, months: [{ month, leap, length }] }) with only the
// lunar years wholly inside the solar range, and the day-by-day answers.
function lunarYears(source, fromYear, toYear, strict = true) {
  const years = new Map();
  const days = [];
  let current = null;
  for (const solar of solarDays(fromYear, toYear)) {
    const lunar = source(solar.y, solar.m, solar.d);
    days.push(lunar);
    if (!lunar)
      continue;
    if (lunar.day === 1) {
      if (lunar.month === 1 && !lunar.leap)
        years.set(lunar.year, { start: solar, months: [] });
      const year = years.get(lunar.year);
      current = year ? { month: lunar.month, leap: lunar.leap, length: 0 } : null;
      if (year)
        year.months.push(current);
    }
    if (current) {
      if (lunar.day !== current.length + 1) {
        if (strict)
          throw new Error(`day ${lunar.day} out of order on ${iso(solar)}`);
        current = null;
        continue;
      }
      current.length += 1;
    }
  }
  // The last year seen may be cut off by the end of the range.
  for (const [year, data] of years) {
    const last = data.months[data.months.length - 1];
    const next = years.get(year + 1);
    if (!next || data.months.length < 12 || last.month !== 12)
      years.delete(year);
  }
  return { years, days };
}

module.exports = { solarDays, iso, lunarYears };
