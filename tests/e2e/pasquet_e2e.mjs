// End to end: zevrin-cli serves a real vault, the system's headless Chromium uses the Pasquet
// page through Playwright: unlock, list, add, copy, edit, search, delete, lock, the waiting time
// after wrong passwords; the clipboard promise when the page is not focused; the page locking
// itself when idle and when the server goes away; no offer to save the master password; no
// security-policy violation; a page of another origin cannot read the API. Also the exit codes
// of `zevrin-cli serve`. Usage: node pasquet_e2e.mjs PATH/TO/zevrin-cli
import {spawn, spawnSync} from 'node:child_process';
import {lstatSync, mkdtempSync, readFileSync, readdirSync, rmSync} from 'node:fs';
import http from 'node:http';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {chromium} from 'playwright-core';

const cli = process.argv[2];
const MASTER = 'Zevrin#2025pw';
const ORIGIN = 'http://127.0.0.1:8787';
const FOREIGN_PORT = 8797;
const scratch = mkdtempSync(join(tmpdir(), 'zevrin-e2e-'));
let passed = 0;
let failed = 0;

function check(name, condition, detail = '') {
  if (condition) {
    passed += 1;
    console.log(`PASS ${name}`);
  } else {
    failed += 1;
    console.log(`FAIL ${name} ${detail}`);
  }
}

// The page writes the clipboard asynchronously; reads it until it holds `expected` (10 s at most).
// (page.waitForFunction cannot do this: it takes the promise of an async predicate as a truthy value;
// and when it has to poll it evaluates a string, which the page's policy forbids: waits use locators.)
async function clipboardBecomes(page, expected) {
  for (let attempt = 0; attempt < 200; attempt += 1) {
    if ((await page.evaluate(() => navigator.clipboard.readText())) === expected) {
      return true;
    }
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  return false;
}

function run(args, input = '') {
  return spawnSync(cli, args, {input, encoding: 'utf8', timeout: 60000});
}

function initVault(dir) {
  const made = run(['--data-dir', dir, 'init', '--hint', 'favourite'], `${MASTER}\n`);
  if (made.status !== 0) {
    throw new Error(`init failed: ${made.stderr}`);
  }
}

// Starts `serve` and resolves once it prints its address.
function serve(dir) {
  const child = spawn(cli, ['--data-dir', dir, 'serve'], {stdio: ['ignore', 'pipe', 'pipe']});
  let out = '';
  let err = '';
  const ready = new Promise((resolve, reject) => {
    child.stdout.on('data', (chunk) => {
      out += chunk;
      if (out.includes('Serving')) {
        resolve();
      }
    });
    child.stderr.on('data', (chunk) => {
      err += chunk;
    });
    child.on('exit', (code) => reject(new Error(`serve ended early (${code}): ${err}`)));
  });
  const ended = new Promise((resolve) => child.on('exit', (code) => resolve({code, out: () => out})));
  return {child, ready, ended};
}

const vaultDir = join(scratch, 'vault');
initVault(vaultDir);
check('cli: serve without a vault exits 3', run(['--data-dir', join(scratch, 'empty'), 'serve']).status === 3);

let server = serve(vaultDir);
await server.ready;
check('cli: a second serve of the same vault exits 6', run(['--data-dir', vaultDir, 'serve']).status === 6);
const otherDir = join(scratch, 'other');
initVault(otherDir);
const busy = run(['--data-dir', otherDir, 'serve']);
check('cli: serve with port 8787 taken exits 5', busy.status === 5 && /8787/.test(busy.stderr), busy.stderr);

// A page of another origin, for the cross-origin check.
// It also serves an ordinary login form (a password field, sent with fetch, then hidden): the
// control that shows the browser's password manager does offer to save there.
const LOGIN_FORM = `<!DOCTYPE html><title>login</title>
<form id="f"><input id="u" name="username" autocomplete="username">
<input id="p" name="password" type="password" autocomplete="current-password"><button id="b">Go</button></form>
<p id="done" hidden>done</p><script>
document.getElementById('f').addEventListener('submit', function (e) {
  e.preventDefault();
  fetch('/login', {method: 'POST'}).then(function () {
    document.getElementById('f').hidden = true;
    document.getElementById('done').hidden = false;
  });
});
</script>`;
const foreign = http.createServer((request, response) => {
  response.writeHead(200, {'content-type': 'text/html'});
  if (request.url === '/login-form') {
    response.end(LOGIN_FORM);
  } else {
    response.end('<!DOCTYPE html><title>elsewhere</title><p>elsewhere</p>');
  }
});
await new Promise((resolve) => foreign.listen(FOREIGN_PORT, '127.0.0.1', resolve));

const context = await chromium.launchPersistentContext(join(scratch, 'profile'), {
  executablePath: '/usr/bin/chromium',
  headless: true,
  locale: 'en-US',
  args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync'],
});
const problems = [];
try {
  await context.grantPermissions(['clipboard-read', 'clipboard-write'], {origin: ORIGIN});
  await context.addInitScript(() => {
    window.__cspViolations = [];
    document.addEventListener('securitypolicyviolation', (event) => {
      window.__cspViolations.push(event.violatedDirective);
    });
  });
  const page = await context.newPage();
  page.on('console', (message) => {
    // The browser's own favicon request and the answers to wrong passwords are expected.
    const expected = /favicon\.ico$/.test(message.location().url || '') ||
      /status of (401|429)/.test(message.text());
    if (message.type() === 'error' && !expected) {
      problems.push(message.text());
    }
  });
  page.on('pageerror', (error) => problems.push(String(error)));
  page.on('dialog', (dialog) => dialog.accept());

  await page.goto(`${ORIGIN}/pasquet`);
  await page.waitForSelector('#unlock-view:not([hidden])');
  check('page: unlock form in English', (await page.textContent('#unlock-button')) === 'Unlock');

  await page.fill('#password', 'not the password');
  await page.click('#unlock-button');
  await page.waitForSelector('#unlock-error:not([hidden])');
  check('page: wrong password is told', (await page.textContent('#unlock-error')) === 'Wrong password.');

  await page.fill('#password', MASTER);
  await page.click('#unlock-button');
  await page.waitForSelector('#list-view:not([hidden])');
  await page.waitForSelector('#list-empty:not([hidden])');
  check('page: unlocked, empty list', (await page.locator('.entry').count()) === 0);

  // Add.
  await page.click('#add');
  await page.fill('#field-title', 'Bank');
  await page.fill('#field-url', 'https://bank.example.com/login');
  await page.fill('#field-user', 'alice');
  await page.fill('#field-password', 'bank-pw-1');
  await page.fill('#field-note', 'the old one');
  await page.click('#editor-save');
  await page.waitForSelector('.entry[data-id]');
  check('page: added memo is listed', (await page.textContent('.entry .entry-title')) === 'Bank');
  check('page: safe address is a link',
    (await page.getAttribute('.entry .entry-site a', 'href')) === 'https://bank.example.com/login');

  await page.click('#add');
  await page.fill('#field-title', 'Bad');
  await page.fill('#field-url', 'javascript:alert(1)');
  await page.click('#editor-save');
  await page.waitForSelector('#editor-error:not([hidden])');
  check('page: unsafe address refused', (await page.locator('#editor-view:not([hidden])').count()) === 1);
  await page.click('#editor-cancel');

  // Copy.
  await page.click('.entry .copy-password');
  check('page: password copied', await clipboardBecomes(page, 'bank-pw-1'));
  await page.click('.entry .copy-id');
  check('page: user id copied', await clipboardBecomes(page, 'alice'));

  // A copied password leaves the clipboard after the delay (the page's timers run on a fake clock
  // from here on, so the test does not wait 45 s).
  await page.clock.install();
  await page.clock.pauseAt(Date.now() + 1_000);
  await page.click('.entry .copy-password');
  check('page: password copied again', await clipboardBecomes(page, 'bank-pw-1'));
  await page.clock.runFor(44_000);
  check('page: password still there before the delay',
    (await page.evaluate(() => navigator.clipboard.readText())) === 'bank-pw-1');
  await page.clock.runFor(1_000);
  check('page: password cleared after the delay', await clipboardBecomes(page, ''));

  // Edit, keeping the password.
  await page.click('.entry .edit');
  await page.fill('#field-title', 'Bank (new)');
  await page.click('#editor-save');
  await page.locator('.entry .entry-title', {hasText: 'Bank (new)'}).waitFor();
  await page.click('.entry .copy-password');
  check('page: edit keeps the password', await clipboardBecomes(page, 'bank-pw-1'));

  // Search.
  await page.fill('#search', 'nothing like it');
  check('page: search filters', (await page.locator('.entry').count()) === 0);
  await page.fill('#search', 'BANK');
  check('page: search ignores case', (await page.locator('.entry').count()) === 1);

  // The copy's clearing time comes while the user is on another tab: a browser lets only a focused
  // page touch the clipboard, so the password stays until the user comes back, and is cleared then.
  // (Playwright makes every headless page look focused; that is switched off for this page.)
  const focusControl = await context.newCDPSession(page);
  const otherTab = await context.newPage();
  await otherTab.goto(`${ORIGIN}/ping`);
  await page.bringToFront();
  await page.click('.entry .copy-password');
  check('clipboard: copied', await clipboardBecomes(page, 'bank-pw-1'));
  await page.locator('#toast', {hasText: /leaves the clipboard in 45 seconds/}).waitFor();
  await focusControl.send('Emulation.setFocusEmulationEnabled', {enabled: false});
  await otherTab.bringToFront();
  check('clipboard: the page has really lost the focus', !(await page.evaluate(() => document.hasFocus())));
  await page.clock.runFor(46_000);
  check('clipboard: not cleared while the page is away',
    (await otherTab.evaluate(() => navigator.clipboard.readText())) === 'bank-pw-1');
  await page.bringToFront();
  check('clipboard: cleared once the page is back', await clipboardBecomes(page, ''));
  await page.locator('#toast', {hasText: /removed from the clipboard/}).waitFor();
  check('clipboard: the page says it cleared it', true);
  await focusControl.send('Emulation.setFocusEmulationEnabled', {enabled: true});

  // Without the right to read the clipboard back the page cannot clear it, and says so at once.
  await context.clearPermissions();
  await context.grantPermissions(['clipboard-write'], {origin: ORIGIN});
  await page.click('.entry .copy-password');
  await page.locator('#toast', {hasText: /does not let the page clear the clipboard/}).waitFor();
  check('clipboard: no promise it cannot keep', !(await page.isHidden('#toast')));
  await context.grantPermissions(['clipboard-read', 'clipboard-write'], {origin: ORIGIN});

  // Idle for the session's whole life: the page forgets the list and asks for the password again.
  await page.clock.runFor(301_000);
  await page.waitForSelector('#unlock-view:not([hidden])');
  check('idle: the page is locked again', (await page.locator('#entries li').count()) === 0 &&
    (await page.locator('#list-view[hidden]').count()) === 1);
  check('idle: nothing of the list is left in the page',
    !(await page.evaluate(() => document.body.innerText.includes('alice'))));
  await page.fill('#password', MASTER);
  await page.click('#unlock-button');
  await page.waitForSelector('.entry[data-id]');

  // Delete.
  await page.click('.entry .delete');
  await page.waitForSelector('#list-empty:not([hidden])');
  check('page: deleted', (await page.locator('.entry').count()) === 0);

  // Lock.
  await page.click('#lock');
  await page.waitForSelector('#unlock-view:not([hidden])');
  check('page: locked', (await page.locator('#list-view[hidden]').count()) === 1);

  // No offer to save the master password or a memo's password: the browser's password manager
  // (its log on chrome://password-manager-internals) sees the page's forms submitted but never
  // decides to offer saving, while it does offer on an ordinary login form. A context of its own, without the
  // automation switch that turns saving off altogether.
  const saveProfile = join(scratch, 'save-profile');
  const saving = await chromium.launchPersistentContext(saveProfile, {
    executablePath: '/usr/bin/chromium',
    headless: true,
    locale: 'en-US',
    ignoreDefaultArgs: ['--enable-automation', '--password-store=basic', '--use-mock-keychain'],
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync', '--password-store=basic'],
  });
  try {
    const managerLog = await saving.newPage();
    await managerLog.goto('chrome://password-manager-internals');
    const internalsText = () => managerLog.evaluate(() => document.body.innerText);

    const login = await saving.newPage();
    await login.goto(`http://127.0.0.1:${FOREIGN_PORT}/login-form`);
    await login.fill('#u', 'someone');
    await login.fill('#p', 'a-site-password');
    await login.click('#b');
    await login.waitForSelector('#done:not([hidden])');
    let control = '';
    for (let attempt = 0; attempt < 100 && !/Show password prompt/.test(control); attempt += 1) {
      await new Promise((resolve) => setTimeout(resolve, 100));
      control = await internalsText();
    }
    check('save prompt: shown for an ordinary login form (control)', /Show password prompt/.test(control));
    await login.close();
    await managerLog.reload();

    const own = await saving.newPage();
    await own.goto(`${ORIGIN}/pasquet`);
    await own.fill('#password', MASTER);
    await own.click('#unlock-button');
    await own.waitForSelector('#list-view:not([hidden])');
    check('save prompt: the master password field is drawn masked',
      (await own.evaluate(() => getComputedStyle(document.getElementById('password')).webkitTextSecurity)) === 'disc');
    await own.click('#add');
    await own.fill('#field-title', 'Shop');
    await own.fill('#field-url', 'https://shop.example.com/');
    await own.fill('#field-user', 'bob');
    await own.fill('#field-password', 'memo-pw-2');
    await own.click('#editor-save');
    await own.waitForSelector('.entry[data-id]');
    // Another page load makes the manager report whatever it still holds from the last one.
    await own.goto(`${ORIGIN}/pasquet`);
    await own.waitForSelector('#unlock-view:not([hidden])');
    await new Promise((resolve) => setTimeout(resolve, 1000));
    const ours = await internalsText();
    // The manager looks at every submitted form; what matters is that it finds no password in
    // ours and so never decides to offer saving one.
    const marks = ours.split('\n').filter((line) => /Show password prompt|Decision:/.test(line));
    check('save prompt: none for the Pasquet page', marks.length === 0 && /OnDynamicFormSubmission/.test(ours),
      JSON.stringify(marks));
    const stored = [];
    const walk = (dir) => {
      for (const name of readdirSync(dir)) {
        const path = join(dir, name);
        const kind = lstatSync(path);
        if (kind.isDirectory()) {
          walk(path);
        } else if (kind.isFile() && /^Login Data/.test(name) && readFileSync(path).includes('127.0.0.1:8787')) {
          stored.push(path);
        }
      }
    };
    walk(saveProfile);
    check('save prompt: no credential recorded for 127.0.0.1:8787', stored.length === 0, JSON.stringify(stored));

    // Browser access goes away (switched off, Zevrin ended): the open page clears the list and
    // returns to its locked state by itself, without a click.
    await own.fill('#password', MASTER);
    await own.click('#unlock-button');
    await own.waitForSelector('.entry[data-id]');
    server.child.kill('SIGTERM');
    await server.ended;
    await own.waitForSelector('#unlock-view:not([hidden])', {timeout: 30000});
    check('server gone: the page is locked and empty', (await own.locator('#entries li').count()) === 0 &&
      !(await own.evaluate(() => document.body.innerText.includes('bob'))));
  } finally {
    await saving.close();
  }
  server = serve(vaultDir);
  await server.ready;
  await page.goto(`${ORIGIN}/pasquet`);
  await page.waitForSelector('#unlock-view:not([hidden])');

  // Five wrong passwords in a row: the page counts down.
  for (let i = 0; i < 5; i += 1) {
    await page.fill('#password', `wrong ${i}`);
    await Promise.all([
      page.waitForResponse((response) => response.url().endsWith('/api/unlock')),
      page.click('#unlock-button'),
    ]);
    if (i < 4) {
      await page.waitForSelector('#unlock-button:not([disabled])');
    }
  }
  const countdown = await page.textContent('#unlock-error');
  check('page: waiting time counts down', /Try again in \d+ s\./.test(countdown), countdown);
  check('page: unlock disabled while waiting', await page.isDisabled('#unlock-button'));

  const violations = await page.evaluate(() => window.__cspViolations);
  check('page: no security-policy violation', violations.length === 0, JSON.stringify(violations));

  // The browser's language picks the page's.
  const korean = await context.newPage();
  await korean.addInitScript(() => {
    Object.defineProperty(navigator, 'languages', {get: () => ['ko-KR', 'ko']});
  });
  await korean.goto(`${ORIGIN}/pasquet`);
  await korean.waitForSelector('#unlock-view:not([hidden])');
  check('page: Korean browser gets Korean', (await korean.textContent('#unlock-button')) === '\uc7a0\uae08 \ud574\uc81c');

  // Another origin cannot read the page (and its token) nor the API.
  const elsewhere = await context.newPage();
  await elsewhere.goto(`http://127.0.0.1:${FOREIGN_PORT}/`);
  const outcomes = await elsewhere.evaluate(async (origin) => {
    async function attempt(url, init) {
      try {
        const response = await fetch(url, init);
        return `read ${response.status}: ${(await response.text()).slice(0, 20)}`;
      } catch (error) {
        return 'blocked';
      }
    }
    return [
      await attempt(`${origin}/pasquet`),
      await attempt(`${origin}/ping`),
      await attempt(`${origin}/api/entries`, {headers: {'x-pasquet-token': 'guess'}}),
      await attempt(`${origin}/api/unlock`, {method: 'POST', body: '{"password":"x"}'}),
    ];
  }, ORIGIN);
  check('cross-origin: page, ping and API unreadable', outcomes.every((o) => o === 'blocked'), JSON.stringify(outcomes));
} catch (error) {
  failed += 1;
  console.log(`FAIL unexpected error: ${error && error.stack ? error.stack : error}`);
} finally {
  await context.close();
  foreign.close();
  server.child.kill('SIGTERM');
  const end = await server.ended;
  check('cli: serve ends cleanly on SIGTERM', end.code === 0 && end.out().includes('Stopped'), `code ${end.code}`);
  rmSync(scratch, {recursive: true, force: true});
}
check('page: no console errors', problems.length === 0, JSON.stringify(problems));
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
