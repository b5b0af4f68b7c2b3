'use strict';
// The lunar calendar sources the table is made from and checked against. Each source answers one
// question: which lunar day (year, month, leap, day) is the solar day (y, m, d)? Years are numbered
// like the solar year in which the lunar year begins.

const { Solar } = require('lunar-javascript');
const solarLunar = require('solarlunar').default;
const { CalendarChinese, CalendarKorean, CalendarVietnamese } = require('date-chinese');
const KoreanLunarCalendar = require('korean-lunar-calendar');
const amlich = require('amlich');

function fromDateChinese(Calendar) {
  const cal = new Calendar();
  return (y, m, d) => {
    cal.fromGregorian(y, m, d);
    const [, , month, leap, day] = cal.get();
    return { year: cal.yearFromEpochCycle(), month, leap: !!leap, day };
  };
}

// Ho Ngoc Duc's algorithm takes the zone of the calendar in hours. Its solar-to-lunar step answers
// "day 0" for the last day of some months (its first guess of the month's new moon lands a day
// late); that day is the one after the solar day before it.
function fromAmlich(zoneOf) {
  const convert = (y, m, d) => {
    const [day, month, year, leap] = amlich.convertSolar2Lunar(d, m, y, zoneOf(y, m, d));
    return { year, month, leap: !!leap, day };
  };
  return (y, m, d) => {
    const lunar = convert(y, m, d);
    if (lunar.day !== 0)
      return lunar;
    const before = new Date(Date.UTC(y, m - 1, d) - 86400000);
    const previous = convert(before.getUTCFullYear(), before.getUTCMonth() + 1, before.getUTCDate());
    return { ...previous, day: previous.day + 1 };
  };
}

const koreanTable = new KoreanLunarCalendar();

const sources = {
  // 6tail's lunar-javascript: an astronomical computation (Xu Jianwei's "Shouxing" ephemeris with
  // the historical corrections of the published calendar), Beijing time.
  'lunar-javascript': (y, m, d) => {
    const lunar = Solar.fromYmd(y, m, d).getLunar();
    const month = lunar.getMonth();
    return { year: lunar.getYear(), month: Math.abs(month), leap: month < 0, day: lunar.getDay() };
  },
  // solarlunar: the widely copied hexadecimal table of month lengths and leap months, 1900-2100.
  solarlunar: (y, m, d) => {
    const r = solarLunar.solar2lunar(y, m, d);
    if (!r || typeof r !== 'object' || !r.lDay)
      return null;
    return { year: r.lYear, month: r.lMonth, leap: !!r.isLeap, day: r.lDay };
  },
  // date-chinese: Meeus' algorithms on VSOP87 (astronomia), in the zone of each country.
  'date-chinese': fromDateChinese(CalendarChinese),
  'date-chinese-korean': fromDateChinese(CalendarKorean),
  'date-chinese-vietnamese': fromDateChinese(CalendarVietnamese),
  // korean-lunar-calendar: a table of the Korea Astronomy and Space Science Institute's calendar,
  // 1000-2050.
  'korean-lunar-calendar': (y, m, d) => {
    if (!koreanTable.setSolarDate(y, m, d))
      return null;
    const r = koreanTable.getLunarCalendar();
    return { year: r.year, month: r.month, leap: !!r.intercalation, day: r.day };
  },
  // amlich: Ho Ngoc Duc's computation (Meeus' new moons, sun longitude in 30-degree sectors).
  // Vietnam reckoned its calendar in UTC+8 until 1967 and in UTC+7 since 1968.
  'amlich-vietnamese': fromAmlich((y) => (y >= 1968 ? 7 : 8)),
  // The same computation in Korea's zone since 1961 (UTC+9).
  'amlich-korean': fromAmlich(() => 9),
};

module.exports = sources;
