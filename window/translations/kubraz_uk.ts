<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="uk" sourcelanguage="cs">
<context>
    <name>Commands</name>
    <message>
        <source>krok vpřed</source>
        <extracomment>A command in the drop-down lists, 85 pixels wide (the text about 63): keep it short.</extracomment>
        <translation>крок уперед</translation>
    </message>
    <message>
        <source>otočit doleva</source>
        <extracomment>A command in the drop-down lists, 85 pixels wide (the text about 63): keep it short.</extracomment>
        <translation>ліворуч</translation>
    </message>
</context>
<context>
    <name>Commentary</name>
    <message>
        <source>Nejprve vytvořte sled příkazu tak, aby jste dostali psa co nejrychleji na políčko, kde je kost. Až budete hotovi a přesvědčení o správnosti povelů,
můžete sekvenci spustit buď automaticky zeleným tlačítkem označeným trojúhelníčkem (jednotlivé kroky se budou provádět v nastaveném časovém
sledu), nebo můžete spouštět jednotlivé povely samostatně (krokovat program) zeleným tlačítkem označeným trojúhelníčkem s čárkou vpravo (krokování).</source>
        <extracomment>The commentary under the buttons (721 x 100 pixels, seven lines of 13 pixels): a line ends at each line feed, and the memo wraps longer lines itself. Break where your sentences read best; every line must show.</extracomment>
        <translation>Спершу складіть послідовність команд так, щоб якнайшвидше привести пса на клітинку, де лежить кістка.
Коли закінчите й переконаєтеся, що команди правильні, можете запустити послідовність автоматично зеленою кнопкою з трикутником (кроки виконуватимуться один за одним у заданому темпі)
або виконувати команди по одній (крокувати програму) зеленою кнопкою з трикутником і рискою праворуч (покрокове виконання).</translation>
    </message>
    <message>
        <source>Nyní jsou postupně vybírány příkazy tak, jak jdou po sobě. Právě provedený příkaz je označen žlutě a červený ukazatel ukazuje na příkaz, který bude
následovat. Zároveň pes vykonává příkazy a pohybuje se podle nich. Vše probíhá v časovém sledu, jehož rychlost je možno volit tažením jezdce
posuvníku (TrackBar). Automatický průběh je možno kdykoliv zastavit zeleným tlačítkem se dvěmi čárkami &quot;Zastavit sekvenci povelů (přerušit program)&quot;.</source>
        <extracomment>The commentary under the buttons (721 x 100 pixels, seven lines of 13 pixels): a line ends at each line feed, and the memo wraps longer lines itself. Break where your sentences read best; every line must show.</extracomment>
        <translation>Тепер команди вибираються по черзі, одна за одною. Щойно виконану команду позначено жовтим, а червоний покажчик вказує на команду, яка буде наступною.
Водночас пес виконує команди й рухається відповідно до них. Усе відбувається в заданому темпі, який можна змінити, перетягуючи повзунок (TrackBar).
Автоматичне виконання можна будь-коли зупинити зеленою кнопкою з двома рисками «Зупинити послідовність команд (перервати програму)».</translation>
    </message>
    <message>
        <source>Právě jste přerušili sled povelů. Můžete pokračovat stiskem kteréhokoliv tlačítka.</source>
        <extracomment>The commentary under the buttons (721 x 100 pixels, seven lines of 13 pixels): a line ends at each line feed, and the memo wraps longer lines itself. Break where your sentences read best; every line must show.</extracomment>
        <translation>Ви щойно перервали послідовність команд. Щоб продовжити, натисніть будь-яку кнопку.</translation>
    </message>
    <message>
        <source>Právě jste opět v původní výchozí pozici. Můžete upravit povely tak, aby jste dostali psa co nejrychleji na políčko, kde je kost. Až budete hotovi
a přesvědčení o správnosti povelů, můžete sekvenci spustit buď automaticky zeleným tlačítkem označeným trojúhelníčkem (jednotlivé kroky se budou
provádět v nastaveném časovém sledu), nebo můžete spouštět jednotlivé povely samostatně (krokovat program) zeleným tlačítkem označeným trojúhelníčkem s čárkou vpravo (krokování).</source>
        <extracomment>The commentary under the buttons (721 x 100 pixels, seven lines of 13 pixels): a line ends at each line feed, and the memo wraps longer lines itself. Break where your sentences read best; every line must show.</extracomment>
        <translation>Ви знову на початковій позиції. Можете змінити команди так, щоб якнайшвидше привести пса на клітинку, де лежить кістка.
Коли закінчите й переконаєтеся, що команди правильні, можете запустити послідовність автоматично зеленою кнопкою з трикутником (кроки виконуватимуться один за одним у заданому темпі)
або виконувати команди по одній (крокувати програму) зеленою кнопкою з трикутником і рискою праворуч (покрокове виконання).</translation>
    </message>
    <message>
        <source>Právě jste v režimu ručního &quot;krokování&quot; povelů (programu). Vždy dalším stiskem tohoto tlačítka bude proveden jeden krok ze sekvence povelů.
Z tohoto režimu můžete vyjít stiskem libovolného tlačítka.</source>
        <extracomment>The commentary under the buttons (721 x 100 pixels, seven lines of 13 pixels): a line ends at each line feed, and the memo wraps longer lines itself. Break where your sentences read best; every line must show.</extracomment>
        <translation>Ви зараз у режимі ручного «покрокового виконання» команд (програми). Кожне наступне натискання цієї кнопки виконує один крок послідовності команд.
Вийти з цього режиму можна, натиснувши будь-яку кнопку.</translation>
    </message>
</context>
<context>
    <name>Credits</name>
    <message>
        <source>Kubraz 2026: naprogramuj si psa!</source>
        <extracomment>The credits line, typed out a letter every 100 ms, 13 pixels apart: exactly 32 characters, blanks included.</extracomment>
        <translation>Kubraz 2026: запрограмуй пса!</translation>
    </message>
</context>
<context>
    <name>Field</name>
    <message>
        <source>řádek %1, sloupec %2</source>
        <extracomment>A tile of the field as a screen reader names it.</extracomment>
        <translation>рядок %1, стовпець %2</translation>
    </message>
    <message>
        <source>doprava</source>
        <extracomment>Which way the dog faces, after &quot;hledí&quot; (looks): to the right.</extracomment>
        <translation>праворуч</translation>
    </message>
    <message>
        <source>nahoru</source>
        <translation>угору</translation>
    </message>
    <message>
        <source>doleva</source>
        <translation>ліворуч</translation>
    </message>
    <message>
        <source>dolů</source>
        <translation>униз</translation>
    </message>
    <message>
        <source>Hrací pole</source>
        <extracomment>What a screen reader calls the field of 5 x 5 tiles.</extracomment>
        <translation>Ігрове поле</translation>
    </message>
    <message>
        <source>Pes: %1, hledí %2.</source>
        <extracomment>Where the dog is: %1 its tile (&quot;řádek 5, sloupec 3&quot;), %2 which way it faces.</extracomment>
        <translation>Пес: %1, дивиться %2.</translation>
    </message>
    <message>
        <source>Pes drží kost: %1.</source>
        <extracomment>The dog on the bone&apos;s tile: %1 the tile.</extracomment>
        <translation>Пес тримає кістку: %1.</translation>
    </message>
    <message>
        <source>Kost: %1.</source>
        <extracomment>Where the bone is: %1 its tile.</extracomment>
        <translation>Кістка: %1.</translation>
    </message>
    <message>
        <source>prázdné</source>
        <extracomment>A tile&apos;s content, after its name: empty (neuter, as &quot;políčko&quot;).</extracomment>
        <translation>порожня</translation>
    </message>
    <message>
        <source>kost</source>
        <translation>кістка</translation>
    </message>
    <message>
        <source>pes drží kost</source>
        <translation>пес тримає кістку</translation>
    </message>
    <message>
        <source>neznámý obrázek</source>
        <translation>невідоме зображення</translation>
    </message>
    <message>
        <source>pes, hledí %1</source>
        <extracomment>A tile with the dog: %1 which way it faces.</extracomment>
        <translation>пес, дивиться %1</translation>
    </message>
    <message>
        <source>Pole je zelené: pes našel kost.</source>
        <translation>Поле зелене: пес знайшов кістку.</translation>
    </message>
    <message>
        <source>Pole je červené: pes kost nenašel.</source>
        <translation>Поле червоне: пес не знайшов кістки.</translation>
    </message>
</context>
<context>
    <name>Hints</name>
    <message>
        <source>Spustit sekvenci povelů (spuštění programu)</source>
        <extracomment>The buttons&apos; hints, shown when the mouse rests on a button; a screen reader names the buttons so. The rules and the commentary quote the Run and Stop hints: keep the quotes the same.</extracomment>
        <translation>Запустити послідовність команд (запуск програми)</translation>
    </message>
    <message>
        <source>Zastavit sekvenci povelů (přerušit programu)</source>
        <translation>Зупинити послідовність команд (перервати програму)</translation>
    </message>
    <message>
        <source>Nastavení do výchozí pozice</source>
        <translation>Повернення на початкову позицію</translation>
    </message>
    <message>
        <source>Nové zadání</source>
        <translation>Нове завдання</translation>
    </message>
    <message>
        <source>Po jednotlivých krocích (krokování programu)</source>
        <translation>По одному кроку (покрокове виконання програми)</translation>
    </message>
</context>
<context>
    <name>Instructions</name>
    <message>
        <source>Vašim cílem je vytvořit takový sled jednoduchých povelů pro psa, aby našel kost náhodně pohozenou v prostoru.
 
Psa však šlo naučit jen dva elementární povely:
- otočit doleva
- krok vpřed
 
Máte tedy k dispozici tyto dva povely a můžete je několikrát vhodně použít v nabídce jednotlivých max. 16 povelů.
 
Po zapsání sledu všech povelů můžete tlačítkem s označením &quot;Spustit sekvenci povelů (spuštění programu)&quot; spustit automatické provádění sledu Vámi vytvořených povelů. Pes bude na povely poslušně
reagovat. Pokud bude Vámi napsaný sled povelů správný, pes najde svou kost, jinak zůstane bezradně stát nebo uteče z pole a celé pole následně zčervená.
 
Podaří-li se Vám psa úspěšně navést, kost uchopí do tlamy a celé pole se zezelená.</source>
        <extracomment>The instructions in the rules memo (270 x 336 pixels): one paragraph a line, a line holding one blank between paragraphs. The memo wraps long lines itself; all must show without scrolling.</extracomment>
        <translation>Ваша мета — скласти таку послідовність простих команд для пса, щоб він знайшов кістку, випадково кинуту десь на полі.
 
Пса вдалося навчити лише двох простих команд:
- ліворуч (поворот уліво)
- крок уперед
 
Отже, у вас є ці дві команди, і ви можете використати їх кілька разів там, де вони доречні, у списках до 16 команд.
 
Записавши всю послідовність, натисніть кнопку «Запустити послідовність команд (запуск програми)», і складені вами команди виконуватимуться автоматично. Пес слухняно їх виконає.
Якщо ваша послідовність правильна, пес знайде свою кістку, інакше він безпорадно зупиниться або втече з поля, і все поле стане червоним.
 
Якщо вам вдасться вдало провести пса, він візьме кістку в зуби, і все поле стане зеленим.</translation>
    </message>
</context>
<context>
    <name>Narration</name>
    <message>
        <source>Pes není na poli.</source>
        <translation>Пса немає на полі.</translation>
    </message>
    <message>
        <source>prázdný</source>
        <extracomment>A command box left empty, as it is read out: &quot;Povel 3, prázdný: ...&quot; (masculine, as &quot;povel&quot;).</extracomment>
        <translation>порожня</translation>
    </message>
    <message>
        <source>za levým okrajem</source>
        <extracomment>Where the dog is, off the field; it follows &quot;pes je mimo pole&quot; / &quot;Pes je mimo pole&quot; in the sentences that name it.</extracomment>
        <translation>за лівим краєм</translation>
    </message>
    <message>
        <source>za pravým okrajem</source>
        <translation>за правим краєм</translation>
    </message>
    <message>
        <source>za dolním okrajem</source>
        <translation>за нижнім краєм</translation>
    </message>
    <message>
        <source>za dolním a levým okrajem</source>
        <translation>за нижнім і лівим краями</translation>
    </message>
    <message>
        <source>za dolním a pravým okrajem</source>
        <translation>за нижнім і правим краями</translation>
    </message>
    <message>
        <source>za horním okrajem</source>
        <translation>за верхнім краєм</translation>
    </message>
    <message>
        <source>za horním a levým okrajem</source>
        <translation>за верхнім і лівим краями</translation>
    </message>
    <message>
        <source>za horním a pravým okrajem</source>
        <translation>за верхнім і правим краями</translation>
    </message>
    <message>
        <source>Povel %1, %2: pes je stále ztracen z dohledu.</source>
        <extracomment>Said after a command of a run once the dog is lost: %1 the command&apos;s number, %2 the command (&quot;krok vpřed&quot;).</extracomment>
        <translation>Команда %1, %2: пса досі не видно.</translation>
    </message>
    <message>
        <source>Povel %1, %2: %3</source>
        <extracomment>Said after the command that lost the dog: %1 the command&apos;s number, %2 the command, %3 the sentences that say the dog is lost and where it ran off.</extracomment>
        <translation>Команда %1, %2: %3</translation>
    </message>
    <message>
        <source>Povel %1, %2: pes je mimo pole %3, na řádku %4, sloupci %5, hledí %6.</source>
        <extracomment>Said after a command: %1 the command&apos;s number, %2 the command, %3 beyond which edges (&quot;za dolním okrajem&quot;), %4 the row, %5 the column, %6 which way the dog faces (&quot;dolů&quot;, &quot;doleva&quot;).</extracomment>
        <translation>Команда %1, %2: пес поза полем %3, у рядку %4, стовпці %5, дивиться %6.</translation>
    </message>
    <message>
        <source>Povel %1, %2: pes je na řádku %3, sloupci %4, hledí %5.</source>
        <extracomment>Said after each command of a run: %1 the command&apos;s number, %2 the command (&quot;krok vpřed&quot;), %3 the row, %4 the column, %5 which way the dog faces (&quot;dolů&quot;, &quot;nahoru&quot;, &quot;doleva&quot;, &quot;doprava&quot;).</extracomment>
        <translation>Команда %1, %2: пес у рядку %3, стовпці %4, дивиться %5.</translation>
    </message>
    <message>
        <source>Pes utekl z pole přes pravý okraj z políčka na řádku %1, sloupci %2.</source>
        <extracomment>Where the dog left the field: %1 the row, %2 the column of the tile it left from.</extracomment>
        <translation>Пес утік з поля через правий край із клітинки в рядку %1, стовпці %2.</translation>
    </message>
    <message>
        <source>Pes utekl z pole přes horní okraj z políčka na řádku %1, sloupci %2.</source>
        <translation>Пес утік з поля через верхній край із клітинки в рядку %1, стовпці %2.</translation>
    </message>
    <message>
        <source>Pes utekl z pole přes levý okraj z políčka na řádku %1, sloupci %2.</source>
        <translation>Пес утік з поля через лівий край із клітинки в рядку %1, стовпці %2.</translation>
    </message>
    <message>
        <source>Pes utekl z pole přes dolní okraj z políčka na řádku %1, sloupci %2.</source>
        <translation>Пес утік з поля через нижній край із клітинки в рядку %1, стовпці %2.</translation>
    </message>
    <message>
        <source>Pes je mimo pole %1: řádek %2, sloupec %3, hledí %4.</source>
        <extracomment>Where the dog is when it is off the field: %1 beyond which edges (&quot;za dolním okrajem&quot;), %2 the row, %3 the column, %4 which way it faces.</extracomment>
        <translation>Пес поза полем %1: рядок %2, стовпець %3, дивиться %4.</translation>
    </message>
    <message>
        <source>Nové zadání.</source>
        <translation>Нове завдання.</translation>
    </message>
    <message>
        <source>Konec programu.</source>
        <translation>Кінець програми.</translation>
    </message>
    <message>
        <source>Pes našel kost. Pole je zelené.</source>
        <translation>Пес знайшов кістку. Поле зелене.</translation>
    </message>
    <message>
        <source>Pes kost nenašel.</source>
        <translation>Пес не знайшов кістки.</translation>
    </message>
    <message>
        <source>Pole je červené.</source>
        <translation>Поле червоне.</translation>
    </message>
    <message>
        <source>Pes našel kost.</source>
        <translation>Пес знайшов кістку.</translation>
    </message>
    <message>
        <source>Program už doběhl do konce, krok nic neprovedl. Na začátek se vrátíte tlačítkem %1.</source>
        <extracomment>Said when Step is pressed after a finished run: %1 is the name of the button that goes back to the start (&quot;Nastavení do výchozí pozice&quot;).</extracomment>
        <translation>Програма вже виконалася до кінця, крок нічого не зробив. На початок можна повернутися кнопкою «%1».</translation>
    </message>
    <message>
        <source>Udělali jste chybu a ztratili jste psa z dohledu!</source>
        <translation>Ви помилилися й загубили пса з поля зору!</translation>
    </message>
</context>
<context>
    <name>Window</name>
    <message>
        <source>Pravidla hry</source>
        <extracomment>What a screen reader calls the memo with the instructions.</extracomment>
        <translation>Правила гри</translation>
    </message>
    <message>
        <source>Komentář</source>
        <extracomment>What a screen reader calls the memo with the commentary.</extracomment>
        <translation>Коментар</translation>
    </message>
    <message>
        <source>Rychlost provádění příkazů</source>
        <translation>Швидкість виконання команд</translation>
    </message>
    <message>
        <source>ANIMACE 1 - Kubraz</source>
        <extracomment>The window&apos;s title.</extracomment>
        <translation>АНІМАЦІЯ 1 - Kubraz</translation>
    </message>
    <message>
        <source>Váš úkol:</source>
        <extracomment>The heading of the instructions, 12 points bold, 270 pixels wide at most.</extracomment>
        <translation>Ваше завдання:</translation>
    </message>
    <message>
        <source>Zde vyberte:</source>
        <extracomment>The blinking prompt above the command boxes; it ends 10 pixels left of the heading below it and may be 110 pixels wide.</extracomment>
        <translation>Виберіть тут:</translation>
    </message>
    <message>
        <source>Sled povelů</source>
        <extracomment>The heading of the command boxes, 105 pixels wide at most.</extracomment>
        <translation>Команди</translation>
    </message>
    <message>
        <source>Nastavení rychlosti </source>
        <extracomment>First line of the speed slider&apos;s caption, about 120 pixels wide at most; the next line continues it.</extracomment>
        <translation>Швидкість</translation>
    </message>
    <message>
        <source>provádění příkazů   </source>
        <extracomment>Second line of the speed slider&apos;s caption, about 120 pixels wide at most.</extracomment>
        <translation>виконання команд</translation>
    </message>
    <message>
        <source>300 ms</source>
        <extracomment>Under the left end of the speed slider.</extracomment>
        <translation>300 мс</translation>
    </message>
    <message>
        <source>3 s</source>
        <extracomment>Under the right end of the speed slider.</extracomment>
        <translation>3 с</translation>
    </message>
    <message>
        <source>Komentář:</source>
        <extracomment>The heading of the commentary.</extracomment>
        <translation>Коментар:</translation>
    </message>
    <message>
        <source>UDĚLALI JSTE CHYBU A ZTRATILI JSTE PSA Z DOHLEDU!</source>
        <extracomment>Shown in red capitals above the field when the dog has run off it; 300 pixels wide at most.</extracomment>
        <translation>ВИ ПОМИЛИЛИСЯ Й ЗАГУБИЛИ ПСА З ПОЛЯ ЗОРУ!</translation>
    </message>
    <message>
        <source>Zvolte jeden ze dvou nabízených příkazů</source>
        <extracomment>The command boxes&apos; hint.</extracomment>
        <translation>Виберіть одну з двох запропонованих команд</translation>
    </message>
    <message>
        <source>Povel %1</source>
        <extracomment>What a screen reader calls a command box: %1 its number, 1 to 16.</extracomment>
        <translation>Команда %1</translation>
    </message>
    <message>
        <source>zastaveno</source>
        <extracomment>The speed slider&apos;s value when runs stand still.</extracomment>
        <translation>зупинено</translation>
    </message>
    <message>
        <source>%1 ms</source>
        <translation>%1 мс</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 с</translation>
    </message>
    <message>
        <source>milisekund na povel</source>
        <extracomment>What the speed slider&apos;s number counts, told to a screen reader.</extracomment>
        <translation>мілісекунд на команду</translation>
    </message>
</context>
</TS>
